// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Ends the program after the first paint of a widget that leaves the widget
// where it was painted: the first complete picture on screen.
class QuitAfterSettledPaint : public QObject
{
public:
    explicit QuitAfterSettledPaint(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QPoint before = m_widget->pos();
            QMetaObject::invokeMethod(
                this,
                [this, before] {
                    if (m_widget->pos() == before)
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_widget;
};

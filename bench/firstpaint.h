// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

// Ends the program after the first paint of a widget that leaves the widget
// where it was painted: the first complete picture on screen. When the
// environment gives the moment the program was started (BENCH_START_NS,
// nanoseconds since the epoch), it first prints the microseconds from then
// to that paint, so that the time of the program's ending does not count.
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
                    if (m_widget->pos() != before)
                        return;
                    bool known = false;
                    const qint64 start = qgetenv("BENCH_START_NS").toLongLong(&known);
                    if (known) {
                        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch());
                        std::printf("%lld\n", static_cast<long long>((now.count() - start) / 1000));
                        std::fflush(stdout);
                    }
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_widget;
};

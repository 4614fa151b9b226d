// SPDX-License-Identifier: MIT
#include "focusmark.h"

#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QWidget>

#include "lastinput.h"

TFocusMark::TFocusMark(QWidget *target) : QObject(target), m_target(target)
{
    target->installEventFilter(this);
    WatchLastInput();
}

TFocusMark::~TFocusMark()
{
    delete m_layer;
}

bool TFocusMark::Shown() const
{
    return m_layer && m_layer->isVisible();
}

bool TFocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_layer) {
        if (event->type() == QEvent::Paint) {
            Paint();
            return true;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || KeyWasLastInput())
            Show();
        break;
    }
    case QEvent::KeyPress:
        Show();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        Hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (Shown())
            m_layer->setGeometry(m_target->geometry().adjusted(-Outset, -Outset, Outset, Outset));
        break;
    default:
        break;
    }
    return false;
}

void TFocusMark::Show()
{
    QWidget *parent = m_target->parentWidget();
    if (!parent)
        return;
    if (!m_layer) {
        // A focus frame is what Qt's accessibility leaves out of the tree: the
        // mark is a drawing, not an object a screen reader should list. Its
        // own painting is replaced below, and it follows no widget by itself.
        m_layer = new QFocusFrame(parent);
        // Points and clicks go to the control beneath.
        m_layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layer->installEventFilter(this);
    } else if (m_layer->parentWidget() != parent) {
        m_layer->setParent(parent);
    }
    m_layer->setGeometry(m_target->geometry().adjusted(-Outset, -Outset, Outset, Outset));
    m_layer->show();
    // Above the control, which may have come to the front meanwhile.
    m_layer->raise();
}

void TFocusMark::Hide()
{
    if (m_layer)
        m_layer->hide();
}

void TFocusMark::Paint()
{
    // Black, white, black, one pixel each, the last on the control's edge:
    // whatever the colour beneath, one of them stands out from it, and the
    // white line between the black ones is seen even on black.
    QPainter painter(m_layer);
    const QColor bands[] = {Qt::black, Qt::white, Qt::black};
    QRect frame = m_layer->rect().adjusted(0, 0, -1, -1);
    for (const QColor &colour : bands) {
        painter.setPen(QPen(colour, 1));
        painter.drawRect(frame);
        frame.adjust(1, 1, -1, -1);
    }
}

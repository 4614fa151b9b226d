// SPDX-License-Identifier: MIT
#include "customcontrol.h"

#include <QMouseEvent>

namespace {
TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}
} // namespace

TCustomControl::TCustomControl(TComponent *owner) : TWidgetControl<QWidget>(owner)
{
    setMouseTracking(true);
}

void TCustomControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, ToMouseButton(event->button()), p.x(), p.y());
    }
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        if (rect().contains(p))
            Click();
    }
    if (OnMouseUp)
        OnMouseUp(this, ToMouseButton(event->button()), p.x(), p.y());
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, double-click, release: the first pair was the
    // click, and the release after this one must not make a second.
    m_leftDown = false;
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, ToMouseButton(event->button()), p.x(), p.y());
    }
}

void TCustomControl::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(this, p.x(), p.y());
    }
}

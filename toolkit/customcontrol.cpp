// SPDX-License-Identifier: MIT
#include "customcontrol.h"

#include "application.h"

#include <QMouseEvent>

namespace {
// Any button but the right and middle ones becomes mbLeft, while the click logic below tests for
// Qt::LeftButton itself: a side button reports mbLeft but makes no click.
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
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
}

void TCustomControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    Report(OnMouseDown, event);
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        // Qt sends the release to the pressed control even when the pointer has left it, so the
        // position decides: in a control 100 wide, x = 99 clicks and x = 100 does not.
        if (rect().contains(event->position().toPoint()))
            CallGuarded([this] { Click(); });
    }
    Report(OnMouseUp, event);
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, double-click, release: the first pair was the
    // click, and the release after this one must not make a second.
    m_leftDown = false;
    if (const TNotifyEvent handler = OnDblClick; handler && event->button() == Qt::LeftButton)
        CallGuarded([&] { handler(this); });
    // The second press is still a button down, reported after OnDblClick and for whichever button
    // was used.
    Report(OnMouseDown, event);
}

void TCustomControl::mouseMoveEvent(QMouseEvent *event)
{
    if (const TMouseMoveEvent handler = OnMouseMove) {
        const QPoint p = event->position().toPoint();
        CallGuarded([&] { handler(this, p.x(), p.y()); });
    }
}

void TCustomControl::Report(TMouseEvent handler, QMouseEvent *event)
{
    if (!handler)
        return;
    const QPoint p = event->position().toPoint();
    CallGuarded([&] { handler(this, ToMouseButton(event->button()), p.x(), p.y()); });
}

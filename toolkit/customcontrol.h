// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QWidget>

#include <functional>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseEvent = std::function<void(TComponent *sender, TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent *sender, int x, int y)>;

// A control that paints itself and reports the mouse the way the programs
// expect: down, move (also while no button is held) and up events, and a
// click when the left button is released over the control it was pressed on.
// The second press of a double click gives OnDblClick, not another click.
class TCustomControl : public TWidgetControl<QWidget>
{
public:
    explicit TCustomControl(TComponent *owner);

    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Runs a button handler, if assigned, with the event's button and position.
    // Takes a copy, so that the handler may replace or clear its own event.
    void Report(TMouseEvent handler, QMouseEvent *event);

    bool m_leftDown = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"
#include "control.h"
#include "messages.h"

#include <QEvent>
#include <QResizeEvent>

// Joins a Qt widget class to TControl: the widget is the control, messages
// reach MessageReceived, the mouse entering and leaving arrive as the
// CM_MOUSEENTER and CM_MOUSELEAVE notifications (first parameter 0: the
// toolkit's own), and a resize realigns the children.
template <class QtWidget>
class TWidgetControl : public QtWidget, public TControl
{
public:
    explicit TWidgetControl(TComponent *owner) : QtWidget(nullptr), TControl(owner, this) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == TMessageEvent::EventType()) {
            // A failing handler is reported here, like any other, and the
            // message counts as handled.
            bool handled = true;
            CallGuarded([&] { handled = MessageReceived(*static_cast<TMessageEvent *>(event)); });
            return handled;
        }
        if (event->type() == QEvent::Enter)
            SendMessage(this, CM_MOUSEENTER);
        else if (event->type() == QEvent::Leave)
            SendMessage(this, CM_MOUSELEAVE);
        return QtWidget::event(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QtWidget::resizeEvent(event);
        AlignControls();
    }
};

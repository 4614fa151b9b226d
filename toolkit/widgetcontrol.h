// SPDX-License-Identifier: MIT
#pragma once

#include "control.h"
#include "messages.h"

#include <QEvent>
#include <QResizeEvent>

// Joins a Qt widget class to TControl: the widget is the control, messages
// reach MessageReceived, and a resize realigns the children.
template <class QtWidget>
class TWidgetControl : public QtWidget, public TControl
{
public:
    explicit TWidgetControl(TComponent *owner) : QtWidget(nullptr), TControl(owner, this) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == TMessageEvent::EventType())
            return MessageReceived(*static_cast<TMessageEvent *>(event));
        return QtWidget::event(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QtWidget::resizeEvent(event);
        AlignControls();
    }
};

// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QWidget>

// A bevel in its spacer shape: it takes room in a layout and draws nothing.
class TBevel : public TWidgetControl<QWidget>
{
public:
    explicit TBevel(TComponent *owner) : TWidgetControl<QWidget>(owner) {}
};

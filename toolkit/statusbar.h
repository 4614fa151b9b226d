// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QStatusBar>

// The strip at the bottom of a window; aligned to the bottom from the start.
class TStatusBar : public TWidgetControl<QStatusBar>
{
public:
    explicit TStatusBar(TComponent *owner) : TWidgetControl<QStatusBar>(owner) { SetAlign(TAlign::alBottom); }
};

// SPDX-License-Identifier: MIT
#include "scrollstyle.h"

#include <QAbstractScrollArea>

// Splits the style into two independent choices, one per bar, and sets both policies on every
// call, so ssNone, which matches neither test, turns both off.
void ApplyScrollStyle(QAbstractScrollArea &area, TScrollStyle style)
{
    const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    area.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// SPDX-License-Identifier: MIT
#pragma once

#include "graphics.h"

enum class TPenStyle { psSolid, psClear };

// How a canvas outlines shapes. A plain value, so a painter can remember the
// canvas's pen and put it back by assignment.
struct TPen
{
    TColor Color = clBlack;
    // Outlines grow inwards from the shape's edge; widths below 1 draw 1.
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;

    bool operator==(const TPen &) const = default;
};

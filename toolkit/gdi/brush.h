// SPDX-License-Identifier: MIT
#pragma once

#include "graphics.h"

enum class TBrushStyle { bsSolid, bsClear };

// How a canvas fills the inside of shapes. A plain value, like TPen.
struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    bool operator==(const TBrush &) const = default;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "rect.h"

// The classic graphics interface's shapes, rasterised one pixel row at a time
// as pure functions, so that the exact pixels can be tested without a canvas.
//
// Every shape is a round rectangle: RoundRect(rect, ew, eh) is the rectangle
// with its corners cut by the quarters of an ew x eh ellipse standing in each
// corner (ew and eh are clamped to the rectangle's size). Ellipse(rect) is the
// round rectangle whose corner ellipse is the whole rectangle, Rectangle(rect)
// the one without corners. A pixel belongs to the shape when its centre lies
// inside or on that outline, so an ellipse is inscribed in the pixels
// Left .. Right - 1 by Top .. Bottom - 1 and is symmetric in both directions.
// Empty and inverted rectangles cover nothing. Coordinates are clamped to
// +-2^24, far beyond any bitmap, so that no arithmetic can overflow.

// Columns Left .. Right - 1 of one pixel row.
struct TSpan
{
    int Left = 0;
    int Right = 0;

    bool IsEmpty() const { return Right <= Left; }
    bool operator==(const TSpan &) const = default;
};

// One pixel row of an outlined shape: the interior, which the brush fills,
// and the outline to its left and right, which the pen draws. A row with no
// interior is outline all across, held in OutlineLeft.
struct TShapeRow
{
    TSpan OutlineLeft;
    TSpan Interior;
    TSpan OutlineRight;
};

// The pixels of row y that the filled shape covers; an empty span for rows
// outside it.
TSpan RoundRectSpan(const TRect &rect, int ellipseWidth, int ellipseHeight, int y);

// Row y of the shape outlined with a pen of the given width (below 1 counts
// as 1). The outline lies inside the shape: it is the shape minus the
// interior, and the interior is what stays of the shape shrunk by
// penWidth - 1 on every side (corners shrinking with it) once every pixel
// next to its edge, left, right, above or below, is taken off. A one-pixel
// pen thus draws a thin line in which pixels touch at least at a corner.
TShapeRow RoundRectRow(const TRect &rect, int ellipseWidth, int ellipseHeight, int penWidth, int y);

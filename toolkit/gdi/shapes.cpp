// SPDX-License-Identifier: MIT
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int64_t CoordinateLimit = int64_t(1) << 24;

int64_t Clamped(int64_t value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

// The largest k with k * k <= n, for n >= 0.
int64_t IntegerSqrt(int64_t n)
{
    auto k = int64_t(std::sqrt(double(n)));
    while (k * k > n)
        --k;
    while ((k + 1) * (k + 1) <= n)
        ++k;
    return k;
}

// How many pixels the corner ellipse cuts off each end of the row that lies
// fromEdge rows inside the top or bottom edge. The sums are done in half
// pixels, where pixel centres and the centres of odd-sized corner ellipses
// are whole numbers, so the test "centre inside the ellipse" is exact.
int64_t CornerInset(int64_t ellipseWidth, int64_t ellipseHeight, int64_t fromEdge)
{
    const int64_t centreFromEdge = 2 * fromEdge + 1;
    if (centreFromEdge >= ellipseHeight)
        return 0; // beside the corners, the row is the rectangle's
    const __int128 w = ellipseWidth;
    const __int128 h = ellipseHeight;
    const __int128 dy = ellipseHeight - centreFromEdge;
    // A pixel centre dx half pixels beside the ellipse's centre is inside
    // when dx^2 h^2 + dy^2 w^2 <= w^2 h^2.
    int64_t dx = IntegerSqrt(int64_t(w * w * (h * h - dy * dy) / (h * h)));
    // Beside an even-sized ellipse's centre, pixel centres lie an odd
    // number of half pixels away; beside an odd-sized one, an even number.
    if ((dx + ellipseWidth) % 2 == 0)
        --dx;
    return (ellipseWidth - 1 - dx) / 2;
}

struct Box
{
    int64_t left, top, right, bottom;
};

TSpan ShapeSpan(const Box &box, int64_t ellipseWidth, int64_t ellipseHeight, int64_t y)
{
    if (box.right <= box.left || box.bottom <= box.top || y < box.top || y >= box.bottom)
        return {};
    const int64_t fromEdge = std::min(y - box.top, box.bottom - 1 - y);
    const int64_t inset = CornerInset(std::clamp<int64_t>(ellipseWidth, 0, box.right - box.left),
                                      std::clamp<int64_t>(ellipseHeight, 0, box.bottom - box.top), fromEdge);
    if (2 * inset >= box.right - box.left)
        return {};
    return {int(box.left + inset), int(box.right - inset)};
}

Box ClampedBox(const TRect &rect)
{
    return {Clamped(rect.Left), Clamped(rect.Top), Clamped(rect.Right), Clamped(rect.Bottom)};
}
} // namespace

TSpan RoundRectSpan(const TRect &rect, int ellipseWidth, int ellipseHeight, int y)
{
    return ShapeSpan(ClampedBox(rect), ellipseWidth, ellipseHeight, y);
}

TShapeRow RoundRectRow(const TRect &rect, int ellipseWidth, int ellipseHeight, int penWidth, int y)
{
    const Box outer = ClampedBox(rect);
    const TSpan shape = ShapeSpan(outer, ellipseWidth, ellipseHeight, y);
    if (shape.IsEmpty())
        return {};

    const int64_t shrink = Clamped(std::max(penWidth, 1) - 1);
    const Box inner{outer.left + shrink, outer.top + shrink, outer.right - shrink, outer.bottom - shrink};
    // Clamped to the outer rectangle first, as the outer shape was.
    const int64_t innerWidth =
        std::clamp<int64_t>(ellipseWidth, 0, outer.right - outer.left) - 2 * shrink;
    const int64_t innerHeight =
        std::clamp<int64_t>(ellipseHeight, 0, outer.bottom - outer.top) - 2 * shrink;
    const TSpan above = ShapeSpan(inner, innerWidth, innerHeight, int64_t(y) - 1);
    const TSpan row = ShapeSpan(inner, innerWidth, innerHeight, y);
    const TSpan below = ShapeSpan(inner, innerWidth, innerHeight, int64_t(y) + 1);
    TSpan interior;
    if (!above.IsEmpty() && !row.IsEmpty() && !below.IsEmpty())
        interior = {std::max({row.Left + 1, above.Left, below.Left}),
                    std::min({row.Right - 1, above.Right, below.Right})};
    if (interior.IsEmpty())
        return {shape, {}, {}};
    return {{shape.Left, interior.Left}, interior, {interior.Right, shape.Right}};
}

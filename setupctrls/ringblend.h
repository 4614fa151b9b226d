// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "graphics.h"

#include <memory>
#include <optional>
#include <vector>

// How strongly the ring tints one pixel, from 0 to 1.
struct TRingPoint
{
    float factor = 0.0f;
    bool innerFill = false; // the faint fill inside the ring, never doubled
};

// The ring's tint at (column, row) of a width x height rectangle: the inner
// fill (0.16) inside d < 0.77, the ring peaking at d = 0.875 and fading to
// 0 at the edge, where d is the distance from the centre with both axes
// scaled to run from -1 to +1. Pixels on or outside the inscribed ellipse
// get none. An axis of a single pixel has that pixel at its centre, so a
// circle one pixel thin is a line through fill and ring, not a division by
// zero.
std::optional<TRingPoint> RingPoint(int column, int row, int width, int height);

// Tints the ellipse inscribed in the bitmap with colour at the given
// strength, over the pixels the bitmap already holds. With whiteCore the
// ring's factor is doubled and, where that passes 1, folded back over a
// white base, which draws a white line along the ring's middle; the inner
// fill is never doubled. Every step is done in single precision and rounded
// to it, and the channels are rounded half to even, so that the same
// photograph always gives the same pixels.
void BlendRing(TBitmap &bitmap, bool whiteCore, TColor colour, float strength);

// The ring over every pixel of a width x height rectangle, worked out once
// so that the several looks of one circle share it.
class TRingProfile
{
public:
    TRingProfile(int width, int height);

    // BlendRing over a bitmap of the profile's size; throws
    // std::invalid_argument for any other size.
    void Blend(TBitmap &bitmap, bool whiteCore, TColor colour, float strength) const;

private:
    int m_width;
    int m_height;
    // Where a row meets the ellipse, [begin, end), and its inner fill,
    // [fillBegin, fillEnd), which lies inside that run.
    struct TRowSpans
    {
        int begin;
        int fillBegin;
        int fillEnd;
        int end;
    };
    // Row by row, the ring's factor at each pixel of the ring (the rest
    // is never written or read).
    std::unique_ptr<float[]> m_factors;
    std::vector<TRowSpans> m_rows;
};

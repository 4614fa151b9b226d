// SPDX-License-Identifier: MIT
#include "ringblend.h"

#include <cmath>
#include <cstdint>

namespace {
// Each statement rounds to float before the next one uses the value; a
// double intermediate would move some channels across a rounding boundary.
float AxisPosition(int index, int count)
{
    if (count <= 1)
        return 0.0f;
    const float step = 2.0f / float(count - 1);
    const float scaled = float(index) * step;
    return scaled - 1.0f;
}

uint32_t BlendChannel(uint32_t base, uint32_t colour, float amount)
{
    const float keep = 1.0f - amount;
    const float kept = keep * float(base);
    const float added = amount * float(colour);
    const float sum = kept + added;
    // The default rounding mode rounds ties to even.
    return uint32_t(std::nearbyint(sum));
}
} // namespace

std::optional<TRingPoint> RingPoint(int column, int row, int width, int height)
{
    const float x = AxisPosition(column, width);
    const float y = AxisPosition(row, height);
    const float xx = x * x;
    const float yy = y * y;
    const float dSquared = xx + yy;
    if (dSquared >= 1.0f)
        return std::nullopt;
    if (dSquared < 0.5929f) // d < 0.77
        return TRingPoint{0.16f, true};
    const float d = std::sqrt(dSquared);
    const float offset = std::fabs(d - 0.875f);
    const float fade = offset * 8.0f;
    return TRingPoint{1.0f - fade, false};
}

void BlendRing(TBitmap &bitmap, bool whiteCore, TColor colour, float strength)
{
    const uint32_t colourRed = colour & 0xFF;
    const uint32_t colourGreen = (colour >> 8) & 0xFF;
    const uint32_t colourBlue = (colour >> 16) & 0xFF;
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    for (int row = 0; row < height; ++row) {
        uint32_t *pixels = bitmap.ScanLine(row);
        for (int column = 0; column < width; ++column) {
            const std::optional<TRingPoint> point = RingPoint(column, row, width, height);
            if (!point)
                continue;
            float h = point->factor;
            uint32_t pixel = pixels[column];
            if (whiteCore && !point->innerFill) {
                h = 2.0f * h;
                if (h > 1.0f) {
                    h = 2.0f - h;
                    pixel = 0xFFFFFF;
                }
            }
            const float amount = h * strength;
            // A pixel holds blue in its low byte; a colour holds red there.
            const uint32_t red = BlendChannel((pixel >> 16) & 0xFF, colourRed, amount);
            const uint32_t green = BlendChannel((pixel >> 8) & 0xFF, colourGreen, amount);
            const uint32_t blue = BlendChannel(pixel & 0xFF, colourBlue, amount);
            pixels[column] = 0xFF000000u | red << 16 | green << 8 | blue;
        }
    }
}

// SPDX-License-Identifier: MIT
#include "ringblend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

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

// Rounds a value in [0, 2^23) to the nearest integer, ties to even: adding
// 2^23 leaves no bits for a fraction, so the addition itself rounds, in the
// default mode, exactly as nearbyint would, without the library call.
float RoundHalfEven(float value)
{
    constexpr float Shift = 8388608.0f; // 2^23
    const float shifted = value + Shift;
    return shifted - Shift;
}

uint32_t BlendChannel(uint32_t base, uint32_t colour, float amount)
{
    const float keep = 1.0f - amount;
    const float kept = keep * float(base);
    const float added = amount * float(colour);
    const float sum = kept + added;
    return uint32_t(RoundHalfEven(sum));
}

constexpr float InnerFillFactor = 0.16f;

// Outside the inscribed ellipse from here on, and in its inner fill below
// this (d < 0.77), by the squared distance from the centre.
constexpr float OutsideFrom = 1.0f;
constexpr float InnerFillBelow = 0.5929f;

// The ring's tint between the inner fill and the edge: 1 at d = 0.875,
// fading to 0 at the edge.
float RingFactor(float dSquared)
{
    const float d = std::sqrt(dSquared);
    const float offset = std::fabs(d - 0.875f);
    const float fade = offset * 8.0f;
    return 1.0f - fade;
}

float SquaredAxisPosition(int index, int count)
{
    const float position = AxisPosition(index, count);
    return position * position;
}

// Four pixels side by side: the ring's blend done on four at once, each lane
// with exactly the single-precision steps BlendChannel takes for one pixel.
using Lanes = int32_t __attribute__((vector_size(16)));
using FloatLanes = float __attribute__((vector_size(16)));
constexpr int LaneCount = 4;

FloatLanes BlendChannels(Lanes base, float colour, FloatLanes keep, FloatLanes amount)
{
    const FloatLanes kept = keep * __builtin_convertvector(base, FloatLanes);
    const FloatLanes added = amount * colour;
    const FloatLanes sum = kept + added;
    constexpr float Shift = 8388608.0f; // RoundHalfEven, lane by lane
    return (sum + Shift) - Shift;
}

// The ring's blend over four pixels in place; factors gives each pixel's
// ring factor, and colour the ring's red, green and blue.
void BlendFourRingPixels(uint32_t *pixels, const float *factors, bool whiteCore, const float colour[3],
                         float strength)
{
    Lanes pixel;
    FloatLanes h;
    std::memcpy(&pixel, pixels, sizeof pixel);
    std::memcpy(&h, factors, sizeof h);
    if (whiteCore) {
        h = 2.0f * h;
        const Lanes folded = h > 1.0f;
        h = folded ? 2.0f - h : h;
        pixel = folded ? Lanes{} + 0xFFFFFF : pixel;
    }
    const FloatLanes amount = h * strength;
    const FloatLanes keep = 1.0f - amount;
    // A pixel holds blue in its low byte; colour, as red, green, blue.
    const Lanes red = __builtin_convertvector(BlendChannels((pixel >> 16) & 0xFF, colour[0], keep, amount), Lanes);
    const Lanes green = __builtin_convertvector(BlendChannels((pixel >> 8) & 0xFF, colour[1], keep, amount), Lanes);
    const Lanes blue = __builtin_convertvector(BlendChannels(pixel & 0xFF, colour[2], keep, amount), Lanes);
    const Lanes blended = int32_t(0xFF000000u) | red << 16 | green << 8 | blue;
    std::memcpy(pixels, &blended, sizeof blended);
}

// One channel's blend for every base value at a fixed amount.
struct TChannelTable
{
    TChannelTable(uint32_t colour, float amount, int shift)
    {
        for (uint32_t base = 0; base < 256; ++base)
            shifted[base] = BlendChannel(base, colour, amount) << shift;
    }
    uint32_t shifted[256];
};
} // namespace

std::optional<TRingPoint> RingPoint(int column, int row, int width, int height)
{
    const float dSquared = SquaredAxisPosition(column, width) + SquaredAxisPosition(row, height);
    if (dSquared >= OutsideFrom)
        return std::nullopt;
    if (dSquared < InnerFillBelow)
        return TRingPoint{InnerFillFactor, true};
    return TRingPoint{RingFactor(dSquared), false};
}

void BlendRing(TBitmap &bitmap, bool whiteCore, TColor colour, float strength)
{
    TRingProfile(bitmap.Width(), bitmap.Height()).Blend(bitmap, whiteCore, colour, strength);
}

TRingProfile::TRingProfile(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      // Only the ring's pixels are written and read.
      m_factors(new float[size_t(m_width) * size_t(m_height)]), m_rows(size_t(m_height))
{
    // The same columns come back on every row: work out their positions once.
    std::vector<float> columnSquares(m_width);
    for (int column = 0; column < m_width; ++column)
        columnSquares[column] = SquaredAxisPosition(column, m_width);
    for (int row = 0; row < m_height; ++row) {
        const float rowSquare = SquaredAxisPosition(row, m_height);
        float *factors = m_factors.get() + size_t(row) * size_t(m_width);
        const auto distance = [&](int column) { return columnSquares[column] + rowSquare; };
        // Along a row the distance only shrinks towards the middle and grows
        // again (each rounding step keeps the order), so the ellipse and its
        // inner fill each take one run: their ends are found from the left
        // and from the right, passing over the fill's many pixels between.
        TRowSpans &spans = m_rows[size_t(row)];
        int column = 0;
        while (column < m_width && distance(column) >= OutsideFrom)
            ++column;
        spans.begin = column;
        for (; column < m_width && distance(column) < OutsideFrom && distance(column) >= InnerFillBelow; ++column)
            factors[column] = RingFactor(distance(column));
        if (column == m_width || distance(column) >= OutsideFrom) { // no inner fill: the row is all ring
            spans.fillBegin = spans.fillEnd = spans.end = column;
            continue;
        }
        spans.fillBegin = column;
        column = m_width - 1;
        while (distance(column) >= OutsideFrom)
            --column;
        spans.end = column + 1;
        for (; distance(column) >= InnerFillBelow; --column)
            factors[column] = RingFactor(distance(column));
        spans.fillEnd = column + 1;
    }
}

void TRingProfile::Blend(TBitmap &bitmap, bool whiteCore, TColor colour, float strength) const
{
    if (bitmap.Width() != m_width || bitmap.Height() != m_height)
        throw std::invalid_argument("The ring does not fit the bitmap");
    const uint32_t colourRed = colour & 0xFF;
    const uint32_t colourGreen = (colour >> 8) & 0xFF;
    const uint32_t colourBlue = (colour >> 16) & 0xFF;
    const float colourLanes[3] = {float(colourRed), float(colourGreen), float(colourBlue)};
    // Most of a circle is inner fill, blended at one amount: a table per
    // channel gives the same values as the arithmetic, at a fraction of it.
    const float fillAmount = InnerFillFactor * strength;
    const TChannelTable fillRed(colourRed, fillAmount, 16);
    const TChannelTable fillGreen(colourGreen, fillAmount, 8);
    const TChannelTable fillBlue(colourBlue, fillAmount, 0);
    for (int row = 0; row < m_height; ++row) {
        uint32_t *pixels = bitmap.ScanLine(row);
        const float *factors = m_factors.get() + size_t(row) * size_t(m_width);
        const TRowSpans &spans = m_rows[size_t(row)];
        const auto blendRing = [&](int from, int to) {
            int column = from;
            for (; column + LaneCount <= to; column += LaneCount)
                BlendFourRingPixels(pixels + column, factors + column, whiteCore, colourLanes, strength);
            if (column == to)
                return;
            // The run's last pixels, in lanes of their own.
            const int left = to - column;
            uint32_t lastPixels[LaneCount] = {};
            float lastFactors[LaneCount] = {};
            std::copy_n(pixels + column, left, lastPixels);
            std::copy_n(factors + column, left, lastFactors);
            BlendFourRingPixels(lastPixels, lastFactors, whiteCore, colourLanes, strength);
            std::copy_n(lastPixels, left, pixels + column);
        };
        blendRing(spans.begin, spans.fillBegin);
        for (int column = spans.fillBegin; column < spans.fillEnd; ++column) {
            const uint32_t pixel = pixels[column];
            pixels[column] = 0xFF000000u | fillRed.shifted[(pixel >> 16) & 0xFF]
                | fillGreen.shifted[(pixel >> 8) & 0xFF] | fillBlue.shifted[pixel & 0xFF];
        }
        blendRing(spans.fillEnd, spans.end);
    }
}

// SPDX-License-Identifier: MIT
#pragma once

#include "canvas.h"

#include <QImage>

#include <cstdint>

// An off-screen bitmap of 32-bit pixels, blue in the low byte, then green,
// then red; the top byte plays no part (Qt keeps it at 0xFF). Draw on it
// through Canvas(), read and write rows of pixels through ScanLine(), paint
// on it with a QPainter through PaintDevice(), and copy Image() to the screen.
class TBitmap
{
public:
    TBitmap() = default;
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Keeps the pixels that fit the new size; new ones are white. Negative
    // sizes count as 0.
    void SetSize(int width, int height);

    // The pixels of one row, Width() of them. Throws std::out_of_range for a
    // row outside the bitmap.
    uint32_t *ScanLine(int row);
    const uint32_t *ScanLine(int row) const;

    TCanvas &Canvas() { return m_canvas; }
    // A painter on it keeps the pixel format.
    QPaintDevice &PaintDevice() { return m_image; }
    const QImage &Image() const { return m_image; }

private:
    void CheckRow(int row) const;

    QImage m_image;
    TCanvas m_canvas{m_image};
};

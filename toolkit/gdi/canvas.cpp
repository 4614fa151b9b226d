// SPDX-License-Identifier: MIT
#include "canvas.h"

#include "shapes.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// Swaps the byte order: TColor has red lowest, QRgb has blue lowest and an opaque top byte, so
// clRed, 0x0000FF, becomes 0xFFFF0000. System colours are looked up anew at each call.
QRgb PixelOf(TColor color)
{
    return ColorToQColor(color).rgb();
}
} // namespace

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    DrawShape({left, top, right, bottom}, 0, 0);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    DrawShape({left, top, right, bottom}, ellipseWidth, ellipseHeight);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    // A corner ellipse is clamped to the rectangle, so one that is never
    // smaller makes the whole ellipse.
    constexpr int whole = std::numeric_limits<int>::max();
    DrawShape({left, top, right, bottom}, whole, whole);
}

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    const QRgb pixel = PixelOf(Brush.Color);
    // Rows are clipped here because FillSpan clips only columns and hands y to scanLine as it is.
    const int top = std::max(rect.Top, 0);
    const int bottom = std::min(rect.Bottom, m_image.height());
    for (int y = top; y < bottom; ++y)
        FillSpan(y, rect.Left, rect.Right, pixel);
}

// Paints the shape row by row, asking the helpers from shapes.h for the spans of each. Zero corner
// sizes come from Rectangle, huge ones from Ellipse.
void TCanvas::DrawShape(const TRect &rect, int ellipseWidth, int ellipseHeight)
{
    const bool outline = Pen.Style != TPenStyle::psClear;
    const bool fill = Brush.Style != TBrushStyle::bsClear;
    if (!outline && !fill)
        return;
    const QRgb penPixel = PixelOf(Pen.Color);
    const QRgb brushPixel = PixelOf(Brush.Color);
    const int top = std::max(rect.Top, 0);
    const int bottom = std::min(rect.Bottom, m_image.height());
    for (int y = top; y < bottom; ++y) {
        // With no outline the whole width of the shape goes to the brush, edge pixels included.
        if (!outline) {
            const TSpan span = RoundRectSpan(rect, ellipseWidth, ellipseHeight, y);
            FillSpan(y, span.Left, span.Right, brushPixel);
            continue;
        }
        // The row comes in three parts: outline, interior, outline. With a clear brush the
        // interior is skipped, so what was drawn there stays.
        const TShapeRow row = RoundRectRow(rect, ellipseWidth, ellipseHeight, Pen.Width, y);
        FillSpan(y, row.OutlineLeft.Left, row.OutlineLeft.Right, penPixel);
        if (fill)
            FillSpan(y, row.Interior.Left, row.Interior.Right, brushPixel);
        FillSpan(y, row.OutlineRight.Left, row.OutlineRight.Right, penPixel);
    }
}

// The caller must pass a y inside the image; left and right may lie anywhere, right being
// exclusive. In an image 10 wide, a span from 8 to 15 fills columns 8 and 9.
void TCanvas::FillSpan(int y, int left, int right, QRgb pixel)
{
    left = std::max(left, 0);
    right = std::min(right, m_image.width());
    // Also catches spans that are empty, reversed or wholly off one side, before any pointer is
    // formed.
    if (left >= right)
        return;
    auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
    std::fill(line + left, line + right, pixel);
}

void TCanvas::CopyRect(int x, int y, const QImage &source, const TRect &sourceRect)
{
    // Clip the source rectangle to the source image, then the result, moved
    // to (x, y), to this image; 64-bit sums keep far-off corners from wrapping.
    int64_t left = std::max<int64_t>(sourceRect.Left, 0);
    int64_t top = std::max<int64_t>(sourceRect.Top, 0);
    int64_t right = std::min<int64_t>(sourceRect.Right, source.width());
    int64_t bottom = std::min<int64_t>(sourceRect.Bottom, source.height());
    // dx and dy take a source coordinate to its place in this image. They use the unclipped
    // corner, so cutting the source does not shift the pixels that remain.
    const int64_t dx = int64_t(x) - sourceRect.Left;
    const int64_t dy = int64_t(y) - sourceRect.Top;
    // Column -dx of the source lands on column 0 here. With x = -3 and sourceRect.Left = 2, dx is
    // -5, so copying starts at source column 5.
    left = std::max(left, -dx);
    top = std::max(top, -dy);
    right = std::min(right, m_image.width() - dx);
    bottom = std::min(bottom, m_image.height() - dy);
    // Past this point the bounds lie within both images, so narrowing them to int loses nothing.
    if (left >= right || top >= bottom)
        return;

    // A copy first: the source may be this very image, and any other format
    // (a grab of the screen may carry alpha) becomes ours, so the copy is opaque.
    const QImage pixels = source.copy(int(left), int(top), int(right - left), int(bottom - top))
                              .convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < pixels.height(); ++row) {
        const auto *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(row));
        // top and left are still source coordinates; adding dy and dx gives the row and column to
        // write.
        auto *to = reinterpret_cast<QRgb *>(m_image.scanLine(int(top + dy) + row)) + (left + dx);
        std::copy(from, from + pixels.width(), to);
    }
}

TColor TCanvas::Pixel(int x, int y) const
{
    // Needed before the read, as QImage::pixel has no usable answer for a position outside the
    // image.
    if (!m_image.valid(x, y))
        return CLR_INVALID;
    const QRgb pixel = m_image.pixel(x, y);
    // The reverse of PixelOf, with the alpha byte dropped. The top byte of the result is therefore
    // 0, so no real pixel can be mistaken for CLR_INVALID.
    return TColor(qRed(pixel)) | TColor(qGreen(pixel)) << 8 | TColor(qBlue(pixel)) << 16;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (m_image.valid(x, y))
        m_image.setPixel(x, y, PixelOf(color));
}

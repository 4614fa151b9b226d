// SPDX-License-Identifier: MIT
#pragma once

#include "brush.h"
#include "graphics.h"
#include "pen.h"
#include "rect.h"

#include <QImage>

// Draws into a 32-bit image (QImage::Format_RGB32) the way the classic
// graphics interface does: no antialiasing, right and bottom exclusive,
// outlines inside the shape (see shapes.h). Shapes take the current Pen and
// Brush; a clear pen leaves the outline to the brush, so the filled area is
// the same with or without it, and a clear brush leaves the inside as it was.
// Everything is clipped to the image; nothing outside it is touched.
class TCanvas
{
public:
    // The image must stay alive, and in Format_RGB32, while the canvas draws.
    explicit TCanvas(QImage &image) : m_image(image) {}
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;

    void Rectangle(int left, int top, int right, int bottom);
    // The corners are quarters of an ellipseWidth x ellipseHeight ellipse.
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void Ellipse(int left, int top, int right, int bottom);
    // Fills the rectangle with the brush alone; the pen plays no part.
    void FillRect(const TRect &rect);
    // Copies sourceRect of source opaquely, unscaled, with its top-left
    // corner to (x, y). Only pixels inside both images are copied.
    void CopyRect(int x, int y, const QImage &source, const TRect &sourceRect);
    // The same from what another canvas has drawn.
    void CopyRect(int x, int y, const TCanvas &source, const TRect &sourceRect)
    {
        CopyRect(x, y, source.m_image, sourceRect);
    }

    // The colour at (x, y), or CLR_INVALID outside the image.
    TColor Pixel(int x, int y) const;
    // Sets one pixel; outside the image nothing happens.
    void SetPixel(int x, int y, TColor color);

private:
    void DrawShape(const TRect &rect, int ellipseWidth, int ellipseHeight);
    void FillSpan(int y, int left, int right, QRgb pixel);

    QImage &m_image;
};

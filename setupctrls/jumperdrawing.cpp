// SPDX-License-Identifier: MIT
#include "jumperdrawing.h"

#include <algorithm>

namespace {
// numerator / denominator to the nearest integer, halves to the even one
// (denominator > 0). Done in integers: a half must be seen as exactly a half.
int DivideRounded(int numerator, int denominator)
{
    // Division truncates toward zero, so -7 / 2 gives -3 with remainder -1. The correction below
    // turns that into -4 with remainder 1.
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    if (remainder < 0) { // make it the floor, so the remainder is never negative
        --quotient;
        remainder += denominator;
    }
    // Twice the remainder is compared so that no fraction is lost: 10 / 4 leaves 2 with remainder
    // 2, an exact half, and stays at the even 2, while 14 / 4 goes from 3 up to 4.
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// Puts the canvas's pen and brush back however the drawing ends.
class PenAndBrushKeeper
{
public:
    // Pen and brush are saved by value but the canvas by reference, so the canvas must outlive the
    // keeper.
    explicit PenAndBrushKeeper(TCanvas &canvas) : m_canvas(canvas), m_pen(canvas.Pen), m_brush(canvas.Brush) {}
    ~PenAndBrushKeeper()
    {
        m_canvas.Pen = m_pen;
        m_canvas.Brush = m_brush;
    }
    // A copy would restore the canvas a second time, possibly over later changes.
    PenAndBrushKeeper(const PenAndBrushKeeper &) = delete;
    PenAndBrushKeeper &operator=(const PenAndBrushKeeper &) = delete;

private:
    TCanvas &m_canvas;
    const TPen m_pen;
    const TBrush m_brush;
};
} // namespace

bool IsVertical(TOrientationType orientation)
{
    return orientation == TOrientationType::otLeft || orientation == TOrientationType::otRight;
}

TScreenSide CoveredSide(TJumperState capped, TOrientationType orientation)
{
    // Whatever is not jsLeft counts as right, jsOpen included, so a caller has to rule out an open
    // jumper first.
    const bool left = capped == TJumperState::jsLeft;
    switch (orientation) {
    case TOrientationType::otUp:
        return left ? TScreenSide::sdLeft : TScreenSide::sdRight;
    case TOrientationType::otDown:
        return left ? TScreenSide::sdRight : TScreenSide::sdLeft;
    case TOrientationType::otLeft:
        return left ? TScreenSide::sdBottom : TScreenSide::sdTop;
    case TOrientationType::otRight:
        break;
    }
    return left ? TScreenSide::sdTop : TScreenSide::sdBottom;
}

// For 47 x 22: P = 90 / 9 + 1 = 11, R = min(5, 10 / 3) = 3, the centre is (23, 11) and G = 23 - 11
// + 2 = 14. The pins then stand at 11, 23 and 36.
TJumperGeometry JumperGeometry(int w, int h)
{
    TJumperGeometry g;
    // (w - 2) / 4.5 is 2 (w - 2) / 9.
    g.P = DivideRounded(2 * (w - 2), 9) + 1;
    // The height limits the radius on a flat jumper and the pin spacing on a narrow one. The
    // second division truncates, unlike the rounded first.
    g.R = std::min(DivideRounded(h - 2, 4), (g.P - 1) / 3);
    g.cx = w / 2;
    g.cy = h / 2;
    g.G = g.cx - g.P + 2;
    return g;
}

void DrawJumper(TCanvas &canvas, int w, int h, const TJumperLook &look)
{
    // Must come before the first change to the pen or brush, since it saves what it finds.
    const PenAndBrushKeeper keeper(canvas);
    const TJumperGeometry g = JumperGeometry(w, h);
    const int line = look.LineWidth;
    canvas.Pen.Width = line;

    // The pen takes the brush's colour so that the background shows no border.
    canvas.Pen.Color = look.Background;
    canvas.Brush.Color = look.Background;
    canvas.Rectangle(0, 0, w, h);

    canvas.Pen.Color = look.Outlined ? clBlack : look.BaseColor;
    canvas.Brush.Color = look.BaseColor;
    canvas.RoundRect(line, line, w - line, h - line, h / 2, h / 2);

    // The cap covers the base over two pins, across the full height.
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = look.JumperColor;
    // In the 47 x 22 example a left cap ends at 23 + 7 = 30, past the middle pin but short of the
    // right one, which begins at 33. An open jumper gets no cap.
    if (look.State == TJumperState::jsLeft)
        canvas.Rectangle(0, 0, g.cx + g.G / 2, h);
    else if (look.State == TJumperState::jsRight)
        canvas.Rectangle(g.cx - g.G / 2, 0, w, h);

    // The pins come last so that they show on top of the cap, and the clear pen leaves them
    // without an outline.
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Brush.Color = look.PinColor;
    for (const int centre : {g.P, g.cx, w - g.P})
        canvas.Ellipse(centre - g.R, g.cy - g.R, centre + g.R, g.cy + g.R);
}

void TurnJumper(const TBitmap &drawing, TOrientationType orientation, TBitmap &turned)
{
    // The result is sized before any row of it is written. It must be a different bitmap from the
    // drawing, which is still being read meanwhile.
    const int w = drawing.Width();
    const int h = drawing.Height();
    if (IsVertical(orientation))
        turned.SetSize(h, w);
    else
        turned.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        const uint32_t *row = drawing.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // With w = 3 and h = 2, the top-left pixel lands at column 2, row 1 for otDown, at
            // column 0, row 2 for otLeft and at column 1, row 0 for otRight.
            switch (orientation) {
            case TOrientationType::otUp:
                turned.ScanLine(y)[x] = row[x];
                break;
            case TOrientationType::otDown:
                turned.ScanLine(h - 1 - y)[w - 1 - x] = row[x];
                break;
            case TOrientationType::otLeft:
                turned.ScanLine(w - 1 - x)[y] = row[x];
                break;
            case TOrientationType::otRight:
                turned.ScanLine(x)[h - 1 - y] = row[x];
                break;
            }
        }
    }
}

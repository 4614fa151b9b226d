// SPDX-License-Identifier: MIT
#include "bitmap.h"
#include "canvas.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QGuiApplication>
#include <QPalette>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace {
// Selects which canvas method ShapeCall::Draw calls.
enum class Shape { Rectangle, RoundRect, Ellipse, FillRect };

// A drawing call kept as a value, so that a data row can carry it and a test can repeat it on
// several bitmaps. The default initialisers let it be made empty, which a type stored in a
// QVariant needs.
struct ShapeCall
{
    Shape shape = Shape::Rectangle;
    TRect rect;
    int ellipseWidth = 0;
    int ellipseHeight = 0;

    // Hands the edges over as they are, without sorting or clipping them, so that inverted and
    // huge rectangles reach the canvas itself.
    void Draw(TCanvas &canvas) const
    {
        switch (shape) {
        case Shape::Rectangle:
            canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
            break;
        case Shape::RoundRect:
            canvas.RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, ellipseWidth, ellipseHeight);
            break;
        case Shape::Ellipse:
            canvas.Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom);
            break;
        case Shape::FillRect:
            canvas.FillRect(rect);
            break;
        }
    }
};

ShapeCall Rectangle(int left, int top, int right, int bottom)
{
    // The corner sizes stay 0 through their default initialisers; Draw reads them for RoundRect
    // alone.
    return {Shape::Rectangle, {left, top, right, bottom}};
}

ShapeCall RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return {Shape::RoundRect, {left, top, right, bottom}, ellipseWidth, ellipseHeight};
}

ShapeCall Ellipse(int left, int top, int right, int bottom)
{
    return {Shape::Ellipse, {left, top, right, bottom}};
}

QRgb Rgb(TColor color)
{
    // A TColor has red in its low byte and a QRgb has blue there, with 0xFF on top: 0xC8D0D4
    // becomes 0xFFD4D0C8. That is the form of the pixels ScanLine returns, so the two can be
    // compared directly.
    return ColorToQColor(color).rgb();
}

// The bitmap as rows of characters, one per pixel, read through ScanLine;
// '?' marks a colour the legend does not know.
QStringList Grid(const TBitmap &bitmap, const QHash<QRgb, QChar> &legend)
{
    QStringList rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint32_t *line = bitmap.ScanLine(y);
        QString row;
        // The lookup compares all 32 bits, so a pixel with the right colour but a wrong top byte
        // also shows as '?'.
        for (int x = 0; x < bitmap.Width(); ++x)
            row += legend.value(line[x], QLatin1Char('?'));
        rows << row;
    }
    return rows;
}

// Shapes are drawn on white with a black pen and a yellow brush.
const QHash<QRgb, QChar> ShapeLegend{{Rgb(clWhite), '.'}, {Rgb(clBlack), 'o'}, {Rgb(clYellow), '#'}};

// A panel's face colour, then the jumper's colours.
constexpr TColor PanelColor = 0xC8D0D4;
// PanelColor is a fixed number and not clBtnFace, which follows the palette; the table is built
// before main, when no application exists yet.
const QHash<QRgb, QChar> JumperLegend{{Rgb(PanelColor), '-'}, {Rgb(clBlack), 'k'}, {Rgb(clGray), 'g'},
                                      {Rgb(clMaroon), 'm'}, {Rgb(clYellow), 'y'}};

// Twelve distinct colours, 'a' to 'l', for the pixels of a block copy's source.
QRgb Letter(char letter)
{
    // Runs from 1 to 12, so 'a' is (20, 235, 7) and 'l' is (240, 15, 84). A thirteenth letter
    // would need a red of 260, which no longer fits a byte.
    const int i = letter - 'a' + 1;
    return qRgb(i * 20, 255 - i * 20, i * 7);
}

QHash<QRgb, QChar> LetterLegend()
{
    // White cannot be mistaken for a letter, as the red of a letter ends at 240.
    QHash<QRgb, QChar> legend{{Rgb(clWhite), '.'}};
    for (char letter = 'a'; letter <= 'l'; ++letter)
        legend.insert(Letter(letter), QLatin1Char(letter));
    return legend;
}
} // namespace

// Needed for the types to serve as test data columns. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ShapeCall)
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TPenStyle)
Q_DECLARE_METATYPE(TBrushStyle)

class TestCanvas : public ToolkitTest
{
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void clearPenFillsWhatTheOutlineWouldCover();
    void jumperDrawings_data();
    void jumperDrawings();
    void systemColoursComeFromThePalette();
    void pixels();
    void copyRect_data();
    void copyRect();
    void copyRectWithinOneBitmap();
    void copyRectFromAnotherCanvas();
    void copyRectIsOpaque();
    void scanLineHoldsBlueInTheLowByte();
    void scanLineOutsideTheBitmapThrows();
    void setSizeKeepsWhatFits();
};

void TestCanvas::shapes_data()
{
    // A grid is the whole expected bitmap: '.' is untouched, 'o' drawn by the pen and '#' by the
    // brush. The right and bottom edges of a call are exclusive, so a width is simply right -
    // left.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<ShapeCall>("call");
    QTest::addColumn<TPenStyle>("penStyle");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<TBrushStyle>("brushStyle");
    QTest::addColumn<QStringList>("grid");

    const TPenStyle solid = TPenStyle::psSolid;
    const TBrushStyle filled = TBrushStyle::bsSolid;

    // Covers columns 7 to 12 and rows 6 to 11. The top row has its outline in columns 8 to 11, and
    // the sides reach the full width one row further down.
    QTest::newRow("6x6 pin Ellipse(7,6,13,12)")
        << QSize(14, 13) << Ellipse(7, 6, 13, 12) << solid << 1 << filled
        << QStringList{
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "........oooo..",
            ".......o####o.",
            ".......o####o.",
            ".......o####o.",
            ".......o####o.",
            "........oooo..",
            "..............",
        };
    // Same silhouette as the row above, pixel for pixel: without a pen the brush takes over the
    // places of the outline instead of leaving them white.
    QTest::newRow("6x6 pin with a clear pen")
        << QSize(14, 13) << Ellipse(7, 6, 13, 12) << TPenStyle::psClear << 1 << filled
        << QStringList{
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "..............",
            "........####..",
            ".......######.",
            ".......######.",
            ".......######.",
            ".......######.",
            "........####..",
            "..............",
        };
    // Two pixels wider than the pin, and the curve gains a step: the rows start at columns 3, 2
    // and then 1.
    QTest::newRow("8x8 Ellipse(1,1,9,9)")
        << QSize(10, 10) << Ellipse(1, 1, 9, 9) << solid << 1 << filled
        << QStringList{
            "..........",
            "...oooo...",
            "..o####o..",
            ".o######o.",
            ".o######o.",
            ".o######o.",
            ".o######o.",
            "..o####o..",
            "...oooo...",
            "..........",
        };
    // Fills the bitmap exactly: the outline lies in column 42 and row 17, one short of the edges
    // passed.
    QTest::newRow("jumper background Rectangle(0,0,43,18)")
        << QSize(43, 18) << Rectangle(0, 0, 43, 18) << solid << 1 << filled
        << QStringList{
            "ooooooooooooooooooooooooooooooooooooooooooo",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "o#########################################o",
            "ooooooooooooooooooooooooooooooooooooooooooo",
        };
    // One pixel inside the bitmap on each side, columns 1 to 41 and rows 1 to 16. With a corner
    // size of 9, half the bitmap's height, the rows start at columns 3, 2 and 1.
    QTest::newRow("jumper base RoundRect(1,1,42,17,9,9)")
        << QSize(43, 18) << RoundRect(1, 1, 42, 17, 9, 9) << solid << 1 << filled
        << QStringList{
            "...........................................",
            "...ooooooooooooooooooooooooooooooooooooo...",
            "..o#####################################o..",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            ".o#######################################o.",
            "..o#####################################o..",
            "...ooooooooooooooooooooooooooooooooooooo...",
            "...........................................",
        };
    // Ends in column 26; column 27 is still white, which catches a right edge drawn as inclusive.
    QTest::newRow("jumper cap Rectangle(0,0,27,18)")
        << QSize(43, 18) << Rectangle(0, 0, 27, 18) << solid << 1 << filled
        << QStringList{
            "ooooooooooooooooooooooooooo................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "o#########################o................",
            "ooooooooooooooooooooooooooo................",
        };
    // The corner of size 10 jumps from column 4 in the first row to column 2 in the second. The
    // outline is therefore two pixels long there, to stay joined to the row above.
    QTest::newRow("60x20 jumper base RoundRect(1,1,59,19,10,10)")
        << QSize(60, 20) << RoundRect(1, 1, 59, 19, 10, 10) << solid << 1 << filled
        << QStringList{
            "............................................................",
            "....oooooooooooooooooooooooooooooooooooooooooooooooooooo....",
            "..oo####################################################oo..",
            "..o######################################################o..",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            ".o########################################################o.",
            "..o######################################################o..",
            "..oo####################################################oo..",
            "....oooooooooooooooooooooooooooooooooooooooooooooooooooo....",
            "............................................................",
        };
    // A corner size of 20 is cut down to the rectangle's 6, which leaves no straight side: the
    // result is the 6x6 pin's shape.
    QTest::newRow("corner ellipse larger than the rectangle")
        << QSize(8, 8) << RoundRect(1, 1, 7, 7, 20, 20) << solid << 1 << filled
        << QStringList{
            "........",
            "..oooo..",
            ".o####o.",
            ".o####o.",
            ".o####o.",
            ".o####o.",
            "..oooo..",
            "........",
        };
    // Corner size 0 has to give a plain rectangle, with its four corner pixels drawn, and no
    // division by the size may go wrong.
    QTest::newRow("round rect without corners")
        << QSize(5, 4) << RoundRect(0, 0, 4, 3, 0, 0) << solid << 1 << filled
        << QStringList{
            "oooo.",
            "o##o.",
            "oooo.",
            ".....",
        };
    // The brush alone is switched off: the outline is drawn and the white inside is left as it
    // was.
    QTest::newRow("rectangle with a clear brush")
        << QSize(8, 6) << Rectangle(1, 1, 7, 5) << solid << 1 << TBrushStyle::bsClear
        << QStringList{
            "........",
            ".oooooo.",
            ".o....o.",
            ".o....o.",
            ".oooooo.",
            "........",
        };
    QTest::newRow("clear pen and clear brush")
        << QSize(4, 4) << Rectangle(0, 0, 4, 4) << TPenStyle::psClear << 1 << TBrushStyle::bsClear
        << QStringList{"....", "....", "....", "...."};
    // A wider pen grows inwards and never past the rectangle. Of 6 by 5 pixels, two on each side
    // leave 6 - 4 = 2 columns and 5 - 4 = 1 row for the brush.
    QTest::newRow("two-pixel pen")
        << QSize(8, 7) << Rectangle(1, 1, 7, 6) << solid << 2 << filled
        << QStringList{
            "........",
            ".oooooo.",
            ".oooooo.",
            ".oo##oo.",
            ".oooooo.",
            ".oooooo.",
            "........",
        };
    // Empty, so not even the solid pen leaves a dot. The next three rows ask the same of
    // rectangles without width or with swapped edges.
    QTest::newRow("ellipse of radius 0")
        << QSize(4, 4) << Ellipse(2, 2, 2, 2) << solid << 1 << filled
        << QStringList{"....", "....", "....", "...."};
    QTest::newRow("rectangle of zero width")
        << QSize(4, 4) << Rectangle(2, 0, 2, 4) << solid << 1 << filled
        << QStringList{"....", "....", "....", "...."};
    // Swapped edges are not put in order: 3 to 1 counts as empty, not as 1 to 3.
    QTest::newRow("rectangle with right before left")
        << QSize(4, 4) << Rectangle(3, 0, 1, 4) << solid << 1 << filled
        << QStringList{"....", "....", "....", "...."};
    QTest::newRow("round rect with bottom above top")
        << QSize(4, 4) << RoundRect(0, 3, 4, 1, 2, 2) << solid << 1 << filled
        << QStringList{"....", "....", "....", "...."};
    // The circle keeps its shape; the bitmap's edge only cuts it.
    QTest::newRow("ellipse partly outside")
        << QSize(6, 5) << Ellipse(-3, -2, 5, 6) << solid << 1 << filled
        << QStringList{
            "####o.",
            "####o.",
            "####o.",
            "####o.",
            "###o..",
        };
    // The width, 2^32 - 1, does not fit an int, so the extent has to be worked out in a wider
    // type. The outline lies outside, and the bitmap shows just the brush.
    QTest::newRow("rectangle around the bitmap")
        << QSize(3, 2) << Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << solid << 1 << filled
        << QStringList{"###", "###"};
    // Adding anything over a few pixels to these coordinates passes INT_MAX; a wrapped sum could
    // bring the ellipse back into view.
    QTest::newRow("ellipse far away")
        << QSize(3, 2) << Ellipse(INT_MAX - 10, 0, INT_MAX, 2) << solid << 1 << filled
        << QStringList{"...", "..."};
    // The pen is solid and black here, yet no 'o' appears: the edge pixels belong to the brush.
    QTest::newRow("fill rect ignores the pen")
        << QSize(5, 4) << ShapeCall{Shape::FillRect, {1, 1, 4, 3}} << solid << 1 << filled
        << QStringList{
            ".....",
            ".###.",
            ".###.",
            ".....",
        };
    // With a clear brush nothing is left for FillRect to draw, as it has no outline either.
    QTest::newRow("fill rect with a clear brush")
        << QSize(3, 3) << ShapeCall{Shape::FillRect, {0, 0, 3, 3}} << solid << 1 << TBrushStyle::bsClear
        << QStringList{"...", "...", "..."};
    // Clipped on three sides, {-5, 2, 2, 9} leaves columns 0 and 1 of row 2.
    QTest::newRow("fill rect partly outside")
        << QSize(3, 3) << ShapeCall{Shape::FillRect, {-5, 2, 2, 9}} << solid << 1 << filled
        << QStringList{"...", "...", "##."};
}

void TestCanvas::shapes()
{
    QFETCH(QSize, size);
    QFETCH(ShapeCall, call);
    QFETCH(TPenStyle, penStyle);
    QFETCH(int, penWidth);
    QFETCH(TBrushStyle, brushStyle);
    QFETCH(QStringList, grid);

    TBitmap bitmap;
    // New pixels start out white, which the '.' in the grids relies on.
    bitmap.SetSize(size.width(), size.height());
    TCanvas &canvas = bitmap.Canvas();
    // In the order colour, width, style.
    canvas.Pen = {clBlack, penWidth, penStyle};
    canvas.Brush = {clYellow, brushStyle};
    call.Draw(canvas);
    // Compared as text, so that a mismatch points at a row of the picture.
    QCOMPARE(Grid(bitmap, ShapeLegend), grid);
}

void TestCanvas::clearPenFillsWhatTheOutlineWouldCover()
{
    // Odd and even extents and unequal corner sizes, each fitting the 13x11 bitmaps, so nothing is
    // hidden by clipping.
    for (const ShapeCall &call : {Ellipse(1, 2, 12, 9), RoundRect(0, 0, 13, 11, 7, 5), Rectangle(2, 1, 9, 10)}) {
        TBitmap outlined;
        TBitmap clear;
        for (TBitmap *bitmap : {&outlined, &clear}) {
            bitmap->SetSize(13, 11);
            // Pen and brush share one colour, so the outlined bitmap shows the silhouette alone,
            // without the border between line and filling.
            bitmap->Canvas().Pen.Color = clMaroon;
            bitmap->Canvas().Brush.Color = clMaroon;
        }
        // From here on the pen style is the sole difference between the two bitmaps.
        clear.Canvas().Pen.Style = TPenStyle::psClear;
        call.Draw(outlined.Canvas());
        call.Draw(clear.Canvas());
        QCOMPARE(clear.Image(), outlined.Image());
    }
}

void TestCanvas::jumperDrawings_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TRect>("cap");
    // Columns of the pin centres; pinRow is the row they share. A pin spans centre - radius up to,
    // but not including, centre + radius.
    QTest::addColumn<QList<int>>("pinCentres");
    QTest::addColumn<int>("pinRow");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QStringList>("grid");

    // The pins at 10 and 21 lie on the cap, which ends before column 27, and the one at 33 lies on
    // the bare base.
    QTest::newRow("43x18, cap on the left")
        << QSize(43, 18) << TRect{0, 0, 27, 18} << QList<int>{10, 21, 33} << 9 << 3
        << QStringList{
            "kkkkkkkkkkkkkkkkkkkkkkkkkkk----------------",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkk---",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkgggggggggggggk--",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmyyyymmmmmmmyyyymmmkggggyyyyggggggk-",
            "kmmmmmmyyyyyymmmmmyyyyyymmkgggyyyyyygggggk-",
            "kmmmmmmyyyyyymmmmmyyyyyymmkgggyyyyyygggggk-",
            "kmmmmmmyyyyyymmmmmyyyyyymmkgggyyyyyygggggk-",
            "kmmmmmmyyyyyymmmmmyyyyyymmkgggyyyyyygggggk-",
            "kmmmmmmmyyyymmmmmmmyyyymmmkggggyyyyggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkggggggggggggggk-",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkgggggggggggggk--",
            "kmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkk---",
            "kkkkkkkkkkkkkkkkkkkkkkkkkkk----------------",
        };
    // Pins of radius 4 (4.5 rounded to even), centred at 14, 30 and 46.
    QTest::newRow("60x20, cap on the right")
        << QSize(60, 20) << TRect{21, 0, 60, 20} << QList<int>{14, 30, 46} << 10 << 4
        << QStringList{
            "---------------------kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
            "----kkkkkkkkkkkkkkkkkkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "--kkgggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "--kggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "-kgggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "-kgggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "-kggggggggggyyyygggggkmmmmmmyyyymmmmmmmmmmmmyyyymmmmmmmmmmmk",
            "-kgggggggggyyyyyyggggkmmmmmyyyyyymmmmmmmmmmyyyyyymmmmmmmmmmk",
            "-kggggggggyyyyyyyygggkmmmmyyyyyyyymmmmmmmmyyyyyyyymmmmmmmmmk",
            "-kggggggggyyyyyyyygggkmmmmyyyyyyyymmmmmmmmyyyyyyyymmmmmmmmmk",
            "-kggggggggyyyyyyyygggkmmmmyyyyyyyymmmmmmmmyyyyyyyymmmmmmmmmk",
            "-kggggggggyyyyyyyygggkmmmmyyyyyyyymmmmmmmmyyyyyyyymmmmmmmmmk",
            "-kgggggggggyyyyyyggggkmmmmmyyyyyymmmmmmmmmmyyyyyymmmmmmmmmmk",
            "-kggggggggggyyyygggggkmmmmmmyyyymmmmmmmmmmmmyyyymmmmmmmmmmmk",
            "-kgggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "-kgggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "--kggggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "--kkgggggggggggggggggkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "----kkkkkkkkkkkkkkkkkkmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmk",
            "---------------------kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        };
}

// The three-pin jumper's drawing, step by step as the jumper makes it: the
// canvas's pen and brush are remembered and put back around it.
void TestCanvas::jumperDrawings()
{
    QFETCH(QSize, size);
    QFETCH(TRect, cap);
    QFETCH(QList<int>, pinCentres);
    QFETCH(int, pinRow);
    QFETCH(int, radius);
    QFETCH(QStringList, grid);

    const int w = size.width();
    const int h = size.height();
    TBitmap bitmap;
    bitmap.SetSize(w, h);
    TCanvas &canvas = bitmap.Canvas();
    // Copies, not references, as the fields of the canvas's own pen and brush are changed below.
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;

    // Pen and brush alike, so this rectangle wipes the whole bitmap to the panel's colour, edge
    // pixels included.
    canvas.Pen.Color = PanelColor;
    canvas.Brush.Color = PanelColor;
    canvas.Rectangle(0, 0, w, h);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clGray;
    // The corner size follows the height: 9 for 18 rows and 10 for 20. The base keeps one pixel
    // clear of the edges, which is where the panel's colour stays visible.
    canvas.RoundRect(1, 1, w - 1, h - 1, h / 2, h / 2);
    // Only the brush changes: the pen is still black from the base, and that gives the cap its
    // outline.
    canvas.Brush.Color = clMaroon;
    // Has to come after the base, as it covers one end of it, rounded corners included.
    canvas.Rectangle(cap.Left, cap.Top, cap.Right, cap.Bottom);
    // Set after the cap and before the pins, which have no outline. Their yellow then covers the
    // full width of two radii.
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Brush.Color = clYellow;
    // With centre 10, row 9 and radius 3 this is Ellipse(7, 6, 13, 12), the pin of shapes_data.
    for (const int centre : pinCentres)
        canvas.Ellipse(centre - radius, pinRow - radius, centre + radius, pinRow + radius);

    canvas.Pen = pen;
    canvas.Brush = brush;
    QCOMPARE(Grid(bitmap, JumperLegend), grid);
    // A new canvas starts with default pen and brush, so putting back the saved copies must give
    // those again, style included.
    QCOMPARE(canvas.Pen, TPen{});
    QCOMPARE(canvas.Brush, TBrush{});
}

void TestCanvas::systemColoursComeFromThePalette()
{
    const QPalette original = QGuiApplication::palette();
    QPalette palette = original;
    // Three different channel values, so that a swap of red and blue cannot go unnoticed.
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);

    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    bitmap.Canvas().Pen.Color = clBtnFace;
    bitmap.Canvas().Brush.Color = clBtnFace;
    // On 3x3 pixels the pen draws the eight at the border and the brush the one in the middle, so
    // both have to look the colour up.
    bitmap.Canvas().Rectangle(0, 0, 3, 3);
    // Put back before the checks: a failing QCOMPARE leaves the function at once, and the changed
    // palette would then reach the later tests. The pixels keep the colour found while drawing.
    QGuiApplication::setPalette(original);

    // The palette's (0x12, 0x34, 0x56) reads as 0x563412, since a TColor has red in its low byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(bitmap.Canvas().Pixel(x, y), TColor(0x563412));
}

void TestCanvas::pixels()
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    TCanvas &canvas = bitmap.Canvas();
    // The last pixel of the bitmap, so both upper limits are tried from the inside.
    canvas.SetPixel(3, 2, 0x123456);
    QCOMPARE(canvas.Pixel(3, 2), TColor(0x123456));
    QCOMPARE(canvas.Pixel(0, 0), clWhite);
    // Outside the bitmap a write is lost and a read says so.
    canvas.SetPixel(4, 0, clBlack);
    // Just before the first pixel, as the write above is just behind the end of row 0. With four
    // pixels to a row, an unchecked (4, 0) would land on (0, 1).
    canvas.SetPixel(-1, 0, clBlack);
    QCOMPARE(canvas.Pixel(4, 0), CLR_INVALID);
    QCOMPARE(canvas.Pixel(0, -1), CLR_INVALID);
    // Extreme values must be turned down by the range check before an offset is calculated from
    // them.
    QCOMPARE(canvas.Pixel(INT_MIN, INT_MAX), CLR_INVALID);
    // The whole picture is compared to show that neither lost write changed some other pixel.
    QCOMPARE(Grid(bitmap, {{Rgb(clWhite), '.'}, {Rgb(0x123456), 'x'}}), QStringList({"....", "....", "...x"}));
}

void TestCanvas::copyRect_data()
{
    // The target is 6x4 and white, the source 4x3 with the rows "abcd", "efgh" and "ijkl". What is
    // copied is the part of the rectangle that exists in both.
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<TRect>("from");
    QTest::addColumn<QStringList>("grid");

    QTest::newRow("whole source") << QPoint(0, 0) << TRect{0, 0, 4, 3}
                                  << QStringList{"abcd..", "efgh..", "ijkl..", "......"};
    // The exclusive edges 3, 3 select columns 1 and 2 of rows 1 and 2, and 'f' lands on the target
    // point itself.
    QTest::newRow("part of the source, moved") << QPoint(3, 1) << TRect{1, 1, 3, 3}
                                               << QStringList{"......", "...fg.", "...jk.", "......"};
    // Cutting the target must advance the source as well: the first visible pixel is 'g', two
    // columns and one row in.
    QTest::newRow("partly above and left") << QPoint(-2, -1) << TRect{0, 0, 4, 3}
                                           << QStringList{"gh....", "kl....", "......", "......"};
    QTest::newRow("partly below and right") << QPoint(4, 2) << TRect{0, 0, 4, 3}
                                            << QStringList{"......", "......", "....ab", "....ef"};
    // The part missing from the source still takes up its room: 'a' is one pixel inside the
    // rectangle, so it lands on (2, 2) and not on (1, 1).
    QTest::newRow("source rectangle beyond the source") << QPoint(1, 1) << TRect{-1, -1, 6, 5}
                                                        << QStringList{"......", "......", "..abcd", "..efgh"};
    QTest::newRow("empty source rectangle") << QPoint(0, 0) << TRect{2, 0, 2, 3}
                                            << QStringList{"......", "......", "......", "......"};
    // As with the shapes, swapped edges mean an empty rectangle and are not put in order.
    QTest::newRow("inverted source rectangle") << QPoint(0, 0) << TRect{3, 2, 1, 0}
                                               << QStringList{"......", "......", "......", "......"};
    // Source column 0 lands at 0 - INT_MIN + INT_MAX = 2^32 - 1, far outside. In 32 bits column 1
    // would wrap round to 0 and become visible, since the rows, 0 - INT_MIN + INT_MIN = 0, do lie
    // in the bitmap.
    QTest::newRow("far away") << QPoint(INT_MAX, INT_MIN) << TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}
                              << QStringList{"......", "......", "......", "......"};
}

void TestCanvas::copyRect()
{
    QFETCH(QPoint, to);
    QFETCH(TRect, from);
    QFETCH(QStringList, grid);

    QImage source(4, 3, QImage::Format_RGB32);
    // Row by row: i = 6 is column 2 of row 1 and gets 'g'.
    for (int i = 0; i < 12; ++i)
        source.setPixel(i % 4, i / 4, Letter(char('a' + i)));
    TBitmap bitmap;
    bitmap.SetSize(6, 4);
    bitmap.Canvas().CopyRect(to.x(), to.y(), source, from);
    QCOMPARE(Grid(bitmap, LetterLegend()), grid);
}

void TestCanvas::copyRectWithinOneBitmap()
{
    TBitmap bitmap;
    bitmap.SetSize(4, 1);
    for (int x = 0; x < 3; ++x)
        bitmap.ScanLine(0)[x] = Letter(char('a' + x));
    // Source and target overlap, one pixel apart. A plain copy from left to right would read
    // pixels it had just written and give "aaaa".
    bitmap.Canvas().CopyRect(1, 0, bitmap.Image(), {0, 0, 3, 1});
    QCOMPARE(Grid(bitmap, LetterLegend()), QStringList{"aabc"});
}

void TestCanvas::copyRectFromAnotherCanvas()
{
    TBitmap source;
    source.SetSize(3, 1);
    for (int x = 0; x < 3; ++x)
        source.ScanLine(0)[x] = Letter(char('a' + x));
    TBitmap bitmap;
    bitmap.SetSize(4, 1);
    // Takes the canvas itself as the source, with the same exclusive edges: columns 1 and 2, "bc".
    // The target's first two pixels keep their white.
    bitmap.Canvas().CopyRect(2, 0, source.Canvas(), {1, 0, 3, 1});
    QCOMPARE(Grid(bitmap, LetterLegend()), QStringList{"..bc"});
}

// A source with an alpha channel (a grab of the screen may have one) is
// copied as its colours, never blended.
void TestCanvas::copyRectIsOpaque()
{
    QImage source(1, 1, QImage::Format_ARGB32);
    // An alpha of 0x40 is about a quarter, so blending onto the white bitmap would turn the red of
    // 200 into about 241.
    source.setPixel(0, 0, qRgba(200, 100, 50, 0x40));
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.Canvas().CopyRect(0, 0, source, {0, 0, 1, 1});
    // 200, 100 and 50 are 0xC8, 0x64 and 0x32. The top byte is 0xFF, not the source's 0x40, so the
    // pixel equals one drawn in the same colour.
    QCOMPARE(bitmap.ScanLine(0)[0], 0xFFC86432u);
}

void TestCanvas::scanLineHoldsBlueInTheLowByte()
{
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    QCOMPARE(bitmap.Image().format(), QImage::Format_RGB32);
    // Red in a colour's low byte ends in a pixel's third byte.
    bitmap.Canvas().SetPixel(0, 0, 0x332211);
    const uint32_t pixel = bitmap.ScanLine(0)[0];
    // The top byte is masked out, as this check is about the order of the three colours.
    QCOMPARE(pixel & 0xFFFFFF, 0x112233u);
    unsigned char bytes[4];
    // Shows the order in memory, which callers that walk a row byte by byte depend on. Blue comes
    // first because the low byte does on a little-endian machine.
    std::memcpy(bytes, &pixel, 4);
    QCOMPARE(int(bytes[0]), 0x33); // blue
    QCOMPARE(int(bytes[1]), 0x22); // green
    QCOMPARE(int(bytes[2]), 0x11); // red
    // And back: a pixel written as blue reads as the colour blue.
    bitmap.ScanLine(0)[1] = 0xFF0000FF;
    // Pixel swaps red and blue back, while Image() below shows the same pixel in Qt's own order.
    QCOMPARE(bitmap.Canvas().Pixel(1, 0), clBlue);
    QCOMPARE(bitmap.Image().pixel(1, 0), qRgb(0, 0, 255));
}

void TestCanvas::scanLineOutsideTheBitmapThrows()
{
    TBitmap bitmap;
    // An empty bitmap has no row 0 either.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bitmap.ScanLine(0));
    bitmap.SetSize(2, 3);
    // Three rows are numbered 0 to 2, so 3 is the first one past the end.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bitmap.ScanLine(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bitmap.ScanLine(-1));
    // The const reference picks the read-only overload, the one Grid uses, which needs the same
    // limits.
    const TBitmap &constant = bitmap;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, constant.ScanLine(3));
    QVERIFY(constant.ScanLine(2) != nullptr);
}

void TestCanvas::setSizeKeepsWhatFits()
{
    TBitmap bitmap;
    // A bitmap is usable without SetSize; it merely has no pixels.
    QCOMPARE(bitmap.Width(), 0);
    QCOMPARE(bitmap.Height(), 0);
    bitmap.SetSize(3, 2);
    bitmap.Canvas().Brush.Color = clBlack;
    bitmap.Canvas().FillRect({0, 0, 3, 2});
    // The old picture stays at the top left, and the added column and row are white, not left over
    // memory.
    bitmap.SetSize(4, 3);
    QCOMPARE(Grid(bitmap, ShapeLegend), QStringList({"ooo.", "ooo.", "...."}));
    // Shrinking cuts at the right and the bottom.
    bitmap.SetSize(2, 1);
    QCOMPARE(Grid(bitmap, ShapeLegend), QStringList{"oo"});
    // A negative width counts as none, and a bitmap without width has no height either: 0, not the
    // 4 asked for.
    bitmap.SetSize(-5, 4);
    QCOMPARE(bitmap.Width(), 0);
    QCOMPARE(bitmap.Height(), 0);
    // Drawing on an empty bitmap touches nothing.
    bitmap.Canvas().Ellipse(0, 0, 10, 10);
    // The source's pixels are never set, which does not matter as none has a place to go. The two
    // calls pass by returning; there is nothing to compare.
    bitmap.Canvas().CopyRect(0, 0, QImage(2, 2, QImage::Format_RGB32), {0, 0, 2, 2});
}

TOOLKIT_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"

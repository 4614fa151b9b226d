// SPDX-License-Identifier: MIT
#include "shapes.h"
#include "testmain.h"
#include "toolkittest.h"

#include <algorithm>
#include <climits>

// Checks the routines that turn a rounded rectangle into pixels one row at a time: RoundRectSpan
// gives a row's filled pixels, RoundRectRow splits them into outline and interior. Two
// table-driven tests compare chosen rows with literal spans, and two sweeps go through small sizes
// pixel by pixel. The fill sweep is judged by CentreInside, but the outline sweep takes its idea
// of inside from RoundRectSpan itself, so its result means something only while the fill tests
// pass. TRect and TSpan are declared as metatypes so that they can be columns of the tables.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TSpan)

namespace {
// Whether the centre of pixel (x, y) lies inside or on the round rectangle,
// tested point by point with exact integers in half pixels: an oracle that
// shares nothing with the row-at-a-time rasteriser.
bool CentreInside(const TRect &rect, int ellipseWidth, int ellipseHeight, int x, int y)
{
    // Right and Bottom are exclusive. Whatever gets past this test has Right > Left and Bottom >
    // Top, so the clamps below have a valid range even if the caller passes a rectangle with
    // crossed edges.
    if (x < rect.Left || x >= rect.Right || y < rect.Top || y >= rect.Bottom)
        return false;
    // A corner never exceeds its side: 40 on a side of 23 becomes 23, and -4 becomes 0. The 64-bit
    // type carries through to the fourth-degree products of the last line.
    const int64_t w = std::clamp(ellipseWidth, 0, rect.Right - rect.Left);
    const int64_t h = std::clamp(ellipseHeight, 0, rect.Bottom - rect.Top);
    // Without an extent in both directions there is no arc, so every pixel within the bounds
    // counts.
    if (w == 0 || h == 0)
        return true;
    // Signed distance to the stretch between two corner centres, and 0 within it, so that the
    // straight parts of the sides are never cut. The sign does not matter, as the result is
    // squared.
    const auto offset = [](int64_t centre2, int64_t low2, int64_t high2) -> int64_t {
        if (centre2 < low2)
            return centre2 - low2;
        return centre2 > high2 ? centre2 - high2 : 0;
    };
    // Pixel centre and corner-ellipse centres, all doubled.
    const int64_t dx = offset(2 * x + 1, 2 * rect.Left + w, 2 * rect.Right - w);
    const int64_t dy = offset(2 * y + 1, 2 * rect.Top + h, 2 * rect.Bottom - h);
    // The ellipse equation multiplied out to avoid division; w and h are whole diameters because
    // the distances are doubled. For the 6 x 6 pin at (7, 6), pixel (7, 6) has dx = dy = -5 and
    // 900 + 900 > 1296, so it is outside; pixel (8, 6) has dx = -3 and 324 + 900 <= 1296, so it is
    // inside.
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

bool Covers(TSpan span, int x)
{
    // Half-open: {8, 12} covers 8 to 11, and a span with equal ends covers nothing.
    return x >= span.Left && x < span.Right;
}

// All empty spans are alike, wherever they sit.
bool Same(TSpan a, TSpan b)
{
    return a.IsEmpty() ? b.IsEmpty() : a == b;
}

QByteArray Text(TSpan span)
{
    // Shows the last pixel covered, not the exclusive end: the table's {3, 40} reads 3..39 in a
    // failure message.
    return span.IsEmpty() ? QByteArray("empty") : QByteArray::number(span.Left) + ".." + QByteArray::number(span.Right - 1);
}
} // namespace

class TestShapes : public ToolkitTest
{
    Q_OBJECT
private slots:
    void rowSpans_data();
    void rowSpans();
    void everyPixelWhoseCentreIsInside();
    void onePixelPenDrawsAThinClosedLine();
    void outlinedRows_data();
    void outlinedRows();
};

void TestShapes::rowSpans_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<int>("ellipseWidth");
    QTest::addColumn<int>("ellipseHeight");
    // An absolute coordinate, not a count from the top: base starts at 1, so its top row is 1 and
    // its bottom row 16.
    QTest::addColumn<int>("row");
    QTest::addColumn<TSpan>("span");

    // A 9 x 9 corner: its top row keeps the middle 5 of the circle's 9
    // pixels, its second row 7, its third all 9.
    const TRect base{1, 1, 42, 17};
    // In half pixels the row lies 8 from the corner's centre, which leaves 81 - 64 = 17 for the
    // square of dx. So dx may be 4 at most, and the first pixel is 3.
    QTest::newRow("9x9 corners, top row") << base << 9 << 9 << 1 << TSpan{3, 40};
    QTest::newRow("9x9 corners, second row") << base << 9 << 9 << 2 << TSpan{2, 41};
    QTest::newRow("9x9 corners, third row") << base << 9 << 9 << 3 << TSpan{1, 42};
    QTest::newRow("9x9 corners, bottom row") << base << 9 << 9 << 16 << TSpan{3, 40};
    QTest::newRow("9x9 corners, second from bottom") << base << 9 << 9 << 15 << TSpan{2, 41};
    // A 10 x 10 corner takes 3, 1, 1 and then no pixels from the rows' ends.
    const TRect base60{1, 1, 59, 19};
    QTest::newRow("10x10 corners, top row") << base60 << 10 << 10 << 1 << TSpan{4, 56};
    QTest::newRow("10x10 corners, second row") << base60 << 10 << 10 << 2 << TSpan{2, 58};
    QTest::newRow("10x10 corners, third row") << base60 << 10 << 10 << 3 << TSpan{2, 58};
    QTest::newRow("10x10 corners, fourth row") << base60 << 10 << 10 << 4 << TSpan{1, 59};
    // The 6 x 6 pin: corners of one pixel on its top and bottom rows only.
    const TRect pin{7, 6, 13, 12};
    QTest::newRow("6x6 ellipse, top row") << pin << 6 << 6 << 6 << TSpan{8, 12};
    QTest::newRow("6x6 ellipse, second row") << pin << 6 << 6 << 7 << TSpan{7, 13};
    QTest::newRow("6x6 ellipse, bottom row") << pin << 6 << 6 << 11 << TSpan{8, 12};
    QTest::newRow("row above the shape") << pin << 6 << 6 << 5 << TSpan{};
    QTest::newRow("row below the shape") << pin << 6 << 6 << 12 << TSpan{};
    // 100 x 7 is cut down to 6 x 6, hence the same span as the pin's top row.
    QTest::newRow("corner larger than the rectangle is the ellipse")
        << pin << 100 << 7 << 6 << TSpan{8, 12};
    QTest::newRow("no corners is the rectangle") << pin << 0 << 0 << 6 << TSpan{7, 13};
    QTest::newRow("corner with no height is the rectangle") << pin << 6 << 0 << 6 << TSpan{7, 13};
    QTest::newRow("negative corners are none") << pin << -4 << -4 << 6 << TSpan{7, 13};
    // Even the tip is filled: the only column is level with the ellipse's centre, and the top
    // row's 8 half pixels are within the radius of 9.
    QTest::newRow("one pixel wide ellipse is a column") << TRect{4, 0, 5, 9} << 1 << 9 << 0 << TSpan{4, 5};
    QTest::newRow("2x2 ellipse is a square") << TRect{0, 0, 2, 2} << 2 << 2 << 0 << TSpan{0, 2};
    QTest::newRow("zero width") << TRect{5, 5, 5, 9} << 0 << 0 << 6 << TSpan{};
    QTest::newRow("zero height") << TRect{5, 5, 9, 5} << 0 << 0 << 5 << TSpan{};
    // Row 6 lies between Top and Bottom here, so only the crossed sides can make the span empty.
    // The next row does the same for crossed Top and Bottom.
    QTest::newRow("right before left") << TRect{9, 5, 5, 9} << 0 << 0 << 6 << TSpan{};
    QTest::newRow("bottom above top") << TRect{5, 9, 9, 5} << 0 << 0 << 6 << TSpan{};
    // Right - Left does not fit an int here. Row 0 runs next to the middle of the clamped circle,
    // where the arc takes nothing from the ends, so the limits themselves show.
    QTest::newRow("far-off corners are clamped, not wrapped")
        << TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX} << INT_MAX << INT_MAX << 0
        << TSpan{-(1 << 24), 1 << 24};
}

void TestShapes::rowSpans()
{
    QFETCH(TRect, rect);
    QFETCH(int, ellipseWidth);
    QFETCH(int, ellipseHeight);
    QFETCH(int, row);
    QFETCH(TSpan, span);
    const TSpan actual = RoundRectSpan(rect, ellipseWidth, ellipseHeight, row);
    QVERIFY2(Same(actual, span), Text(actual).constData());
}

void TestShapes::everyPixelWhoseCentreIsInside()
{
    for (int width = 0; width <= 23; ++width) {
        for (int height = 0; height <= 23; ++height) {
            // Off the origin and partly at negative x, so that a mix-up of absolute and relative
            // coordinates shows. Sizes of 0 are included and must cover nothing.
            const TRect rect{-3, 2, width - 3, height + 2};
            for (const int corner : {0, 1, 2, 3, 5, 8, 9, 10, 17, 40}) {
                // Unequal pairs give true ellipses, and corners such as 40 exceed every side and
                // test the clamping.
                for (const int other : {corner, corner + 1, width, height}) {
                    // One row and one column beyond each side are looked at too, to catch a span
                    // that reaches too far.
                    for (int y = rect.Top - 1; y <= rect.Bottom; ++y) {
                        const TSpan span = RoundRectSpan(rect, corner, other, y);
                        for (int x = rect.Left - 1; x <= rect.Right; ++x) {
                            if (Covers(span, x) != CentreInside(rect, corner, other, x, y))
                                QFAIL(qPrintable(QStringLiteral("%1 x %2, corner %3 x %4: pixel %5, %6")
                                                     .arg(width).arg(height).arg(corner).arg(other)
                                                     .arg(x - rect.Left).arg(y - rect.Top)));
                        }
                    }
                }
            }
        }
    }
}

// With a one-pixel pen the outline is exactly the shape's pixels that have a
// neighbour outside the shape (left, right, above or below), and the brush
// gets all the rest: no gaps between pen and brush, no doubled line.
void TestShapes::onePixelPenDrawsAThinClosedLine()
{
    for (int width = 1; width <= 21; ++width) {
        for (int height = 1; height <= 21; ++height) {
            const TRect rect{0, 0, width, height};
            for (const int corner : {0, 4, 9, 1000}) {
                // Rows -1 and height give empty spans, so the pixels on the shape's border find
                // their outside neighbour without a special case.
                const auto inside = [&](int x, int y) {
                    return Covers(RoundRectSpan(rect, corner, corner, y), x);
                };
                for (int y = 0; y < height; ++y) {
                    const TShapeRow row = RoundRectRow(rect, corner, corner, 1, y);
                    for (int x = 0; x < width; ++x) {
                        // Diagonal neighbours do not count, which keeps the line thin: on the
                        // pin's second row pixel 8 belongs to the brush, although the corner pixel
                        // (7, 6) is outside.
                        const bool edge = inside(x, y)
                                          && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1)
                                               && inside(x, y + 1));
                        const bool outline = Covers(row.OutlineLeft, x) || Covers(row.OutlineRight, x);
                        const bool interior = Covers(row.Interior, x);
                        // A pixel outside the shape must be in neither part, and one inside in
                        // exactly one of them.
                        if (outline != edge || interior != (inside(x, y) && !edge))
                            QFAIL(qPrintable(QStringLiteral("%1 x %2, corner %3: pixel %4, %5")
                                                 .arg(width).arg(height).arg(corner).arg(x).arg(y)));
                    }
                }
            }
        }
    }
}

void TestShapes::outlinedRows_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<int>("ellipseWidth");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("row");
    QTest::addColumn<TSpan>("outlineLeft");
    QTest::addColumn<TSpan>("interior");
    QTest::addColumn<TSpan>("outlineRight");

    const TRect frame{0, 0, 10, 8};
    // A row without interior is given wholly as the left outline; the other two spans are empty.
    QTest::newRow("top edge is all outline") << frame << 0 << 1 << 0 << TSpan{0, 10} << TSpan{} << TSpan{};
    QTest::newRow("sides one pixel") << frame << 0 << 1 << 1 << TSpan{0, 1} << TSpan{1, 9} << TSpan{9, 10};
    QTest::newRow("pen width 0 draws 1") << frame << 0 << 0 << 1 << TSpan{0, 1} << TSpan{1, 9} << TSpan{9, 10};
    QTest::newRow("3 pixel pen, second row") << frame << 0 << 3 << 2 << TSpan{0, 10} << TSpan{} << TSpan{};
    // Sides of 3 leave 10 - 3 - 3 = 4 pixels, 3 to 6. Row 2 above was still in the top band of
    // three.
    QTest::newRow("3 pixel pen, sides") << frame << 0 << 3 << 3 << TSpan{0, 3} << TSpan{3, 7} << TSpan{7, 10};
    QTest::newRow("pen wider than half the shape") << frame << 0 << 6 << 4 << TSpan{0, 10} << TSpan{} << TSpan{};
    // Twice this pen width does not fit an int, yet the row must come out as for any pen that is
    // too wide.
    QTest::newRow("huge pen") << frame << 0 << INT_MAX << 4 << TSpan{0, 10} << TSpan{} << TSpan{};
    // The 6 x 6 pin: thin sides, the top and bottom rows all outline.
    const TRect pin{7, 6, 13, 12};
    QTest::newRow("pin, top row") << pin << 6 << 1 << 6 << TSpan{8, 12} << TSpan{} << TSpan{};
    QTest::newRow("pin, second row") << pin << 6 << 1 << 7 << TSpan{7, 8} << TSpan{8, 12} << TSpan{12, 13};
    // A two-pixel pen on a 10 x 10 circle: the inner circle is 8 x 8, whose
    // top row (row 1) is the outline's second layer.
    const TRect circle{0, 0, 10, 10};
    QTest::newRow("2 pixel pen on a circle, row 1") << circle << 10 << 2 << 1 << TSpan{1, 9} << TSpan{} << TSpan{};
    // Within the two layers a 6 x 6 circle from 2 to 7 remains. This is its top row, which loses a
    // pixel at each end: 3 to 6.
    QTest::newRow("2 pixel pen on a circle, row 2") << circle << 10 << 2 << 2 << TSpan{1, 3} << TSpan{3, 7} << TSpan{7, 9};
    QTest::newRow("2 pixel pen on a circle, row 3") << circle << 10 << 2 << 3 << TSpan{0, 2} << TSpan{2, 8} << TSpan{8, 10};
    QTest::newRow("row outside") << circle << 10 << 1 << 10 << TSpan{} << TSpan{} << TSpan{};
}

void TestShapes::outlinedRows()
{
    QFETCH(TRect, rect);
    QFETCH(int, ellipseWidth);
    QFETCH(int, penWidth);
    QFETCH(int, row);
    QFETCH(TSpan, outlineLeft);
    QFETCH(TSpan, interior);
    QFETCH(TSpan, outlineRight);
    // One column serves both directions, so these rows have circular corners only.
    const TShapeRow actual = RoundRectRow(rect, ellipseWidth, ellipseWidth, penWidth, row);
    QVERIFY2(Same(actual.OutlineLeft, outlineLeft), ("left outline " + Text(actual.OutlineLeft)).constData());
    QVERIFY2(Same(actual.Interior, interior), ("interior " + Text(actual.Interior)).constData());
    QVERIFY2(Same(actual.OutlineRight, outlineRight), ("right outline " + Text(actual.OutlineRight)).constData());
}

TOOLKIT_TEST_MAIN(TestShapes)
#include "tst_shapes.moc"

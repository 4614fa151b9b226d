// SPDX-License-Identifier: MIT
#include "bitmap.h"
#include "graphics.h"
#include "ringblend.h"
#include "testmain.h"
#include "toolkittest.h"

#include <cmath>

namespace {
// A bitmap of one colour, standing for the photograph under a circle.
struct Filled : TBitmap
{
    Filled(int width, int height, QRgb pixel)
    {
        SetSize(width, height);
        for (int row = 0; row < height; ++row)
            std::fill_n(ScanLine(row), width, pixel);
    }
};

// A photograph where every byte value turns up in every channel, inner fill
// and ring alike.
struct Varied : TBitmap
{
    Varied(int width, int height)
    {
        SetSize(width, height);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                ScanLine(row)[column] = qRgb((row * 7 + column) % 256, (column * 13 + row * 3) % 256,
                                             (row * column + 5 * column) % 256);
    }
};

// The blend of one channel done plainly, one step at a time.
uint32_t PlainChannel(uint32_t base, uint32_t colour, float amount)
{
    const float keep = 1.0f - amount;
    const float kept = keep * float(base);
    const float added = amount * float(colour);
    const float sum = kept + added;
    return uint32_t(std::nearbyint(sum));
}

QRgb PlainPixel(QRgb pixel, const TRingPoint &point, bool whiteCore, TColor colour, float strength)
{
    float h = point.factor;
    if (whiteCore && !point.innerFill) {
        h = 2.0f * h;
        if (h > 1.0f) {
            h = 2.0f - h;
            pixel = qRgb(255, 255, 255);
        }
    }
    const float amount = h * strength;
    return qRgb(PlainChannel(qRed(pixel), colour & 0xFF, amount),
                PlainChannel(qGreen(pixel), (colour >> 8) & 0xFF, amount),
                PlainChannel(qBlue(pixel), (colour >> 16) & 0xFF, amount));
}
} // namespace

class TestRingBlend : public ToolkitTest
{
    Q_OBJECT
private slots:
    void middleRowOfA65Circle();
    void blendsOverThePhotograph_data();
    void blendsOverThePhotograph();
    void roundsEachStepToSingleThenHalfToEven();
    void everyPixelMatchesThePlainBlend_data();
    void everyPixelMatchesThePlainBlend();
    void thinCirclesDrawALine_data();
    void thinCirclesDrawALine();
    void sharedProfileRefusesAnotherSize();
};

void TestRingBlend::middleRowOfA65Circle()
{
    const float ring[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f};
    for (int column = 0; column < 65; ++column) {
        const std::optional<TRingPoint> point = RingPoint(column, 32, 65, 65);
        const QByteArray where = "column " + QByteArray::number(column);
        if (column == 0 || column == 64) {
            QVERIFY2(!point, where);
        } else if (column <= 7 || column >= 57) {
            QVERIFY2(point && !point->innerFill, where);
            QCOMPARE(point->factor, ring[column <= 7 ? column - 1 : column - 57]);
        } else {
            QVERIFY2(point && point->innerFill, where);
            QCOMPARE(point->factor, 0.16f);
        }
    }
    QVERIFY(!RingPoint(0, 0, 65, 65)); // corners lie outside the ellipse
    QVERIFY(!RingPoint(64, 64, 65, 65));
}

void TestRingBlend::blendsOverThePhotograph_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<float>("strength");
    QTest::addColumn<bool>("whiteCore");
    QTest::addColumn<int>("column");
    QTest::addColumn<QRgb>("expected");

    // A yellow or blue ring (no blue or no red in it) over grey shows any
    // mix-up between a colour's byte order and a pixel's.
    QTest::newRow("settings normal, centre") << clYellow << 0.5f << false << 32 << qRgb(112, 112, 92);
    QTest::newRow("settings active, centre") << clYellow << 1.0f << true << 32 << qRgb(125, 125, 84);
    QTest::newRow("settings lit, ring peak") << clYellow << 0.75f << false << 4 << qRgb(216, 216, 25);
    QTest::newRow("settings active, ring peak") << clYellow << 1.0f << true << 4 << qRgb(255, 255, 255);
    QTest::newRow("settings active, h 0.75") << clYellow << 1.0f << true << 3 << qRgb(255, 255, 128);
    QTest::newRow("settings active, h 0.75 right") << clYellow << 1.0f << true << 61 << qRgb(255, 255, 128);
    QTest::newRow("options normal, ring peak") << clBlue << 0.25f << false << 4 << qRgb(75, 75, 139);
    QTest::newRow("options normal, centre") << clBlue << 0.25f << false << 32 << qRgb(96, 96, 106);
    QTest::newRow("calibration normal, centre") << clRed << 0.5f << false << 32 << qRgb(112, 92, 92);
    QTest::newRow("outside the ellipse") << clYellow << 1.0f << true << 0 << qRgb(100, 100, 100);
}

void TestRingBlend::blendsOverThePhotograph()
{
    QFETCH(TColor, colour);
    QFETCH(float, strength);
    QFETCH(bool, whiteCore);
    QFETCH(int, column);
    QFETCH(QRgb, expected);

    Filled bitmap(65, 65, qRgb(100, 100, 100));
    BlendRing(bitmap, whiteCore, colour, strength);
    // qRgb keeps the top byte at 0xFF, as 32-bit pixels must have it.
    QCOMPARE(bitmap.ScanLine(32)[column], expected);
    QCOMPARE(bitmap.ScanLine(column)[32], expected); // the ring is round
}

// On a 10-wide ring at column 1, single-precision steps give 76.5000076 for
// a base of 66 where double precision gives 76.5, and 144.5 exactly for a
// base of 138 (to even: 144), 178.5 for 174 (to even: 178).
void TestRingBlend::roundsEachStepToSingleThenHalfToEven()
{
    Filled bitmap(10, 9, qRgb(66, 138, 174));
    BlendRing(bitmap, false, clWhite, 0.25f);
    QCOMPARE(bitmap.ScanLine(4)[1], qRgb(77, 144, 178));

    // Ties that round down to even: a black ring at half strength over 1, 3 and 5.
    Filled ties(65, 65, qRgb(1, 3, 5));
    BlendRing(ties, false, clBlack, 1.0f);
    QCOMPARE(ties.ScanLine(32)[2], qRgb(0, 2, 2));
}

void TestRingBlend::everyPixelMatchesThePlainBlend_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<float>("strength");
    QTest::addColumn<bool>("whiteCore");
    QTest::addColumn<QSize>("size");
    QTest::newRow("settings active, wide") << clYellow << 1.0f << true << QSize(449, 33);
    QTest::newRow("options lit") << clBlue << 0.75f << false << QSize(109, 81);
    QTest::newRow("calibration normal") << clRed << 0.5f << false << QSize(65, 65);
    QTest::newRow("grey, odd strength") << TColor(0x808080) << 0.3f << true << QSize(101, 26);
    // Rows with a fill, rows all ring and rows touching the edges in one.
    QTest::newRow("even sides") << TColor(0x00FF00) << 0.6f << true << QSize(64, 48);
    QTest::newRow("tall and narrow") << TColor(0xFFFF00) << 1.0f << false << QSize(3, 200);
    QTest::newRow("two by two") << TColor(0xFF00FF) << 1.0f << true << QSize(2, 2);
}

// The fast paths (tables for the inner fill, a shared profile) must give
// exactly what the arithmetic gives for each pixel on its own.
void TestRingBlend::everyPixelMatchesThePlainBlend()
{
    QFETCH(TColor, colour);
    QFETCH(float, strength);
    QFETCH(bool, whiteCore);
    QFETCH(QSize, size);
    const Varied photograph(size.width(), size.height());
    Varied bitmap(size.width(), size.height());
    BlendRing(bitmap, whiteCore, colour, strength);
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column) {
            const QRgb under = photograph.ScanLine(row)[column];
            const std::optional<TRingPoint> point = RingPoint(column, row, size.width(), size.height());
            const QRgb expected = point ? PlainPixel(under, *point, whiteCore, colour, strength) : under;
            if (bitmap.ScanLine(row)[column] != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(column).arg(row)));
        }
    }
}

void TestRingBlend::thinCirclesDrawALine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("one pixel") << 1 << 1;
    QTest::newRow("one pixel wide") << 1 << 65;
    QTest::newRow("one pixel high") << 65 << 1;
    QTest::newRow("empty") << 0 << 0;
}

// The single pixel of a thin axis sits at its centre: the line shows the
// profile of the middle row of a full circle, the fill in the middle.
void TestRingBlend::thinCirclesDrawALine()
{
    QFETCH(int, width);
    QFETCH(int, height);
    Filled line(width, height, qRgb(100, 100, 100));
    BlendRing(line, true, clYellow, 1.0f);
    Filled full(65, 65, qRgb(100, 100, 100));
    BlendRing(full, true, clYellow, 1.0f);
    for (int i = 0; i < std::max(width, height); ++i) {
        const QRgb pixel = width == 1 ? line.ScanLine(i)[0] : line.ScanLine(0)[i];
        const QRgb expected = std::max(width, height) == 1 ? full.ScanLine(32)[32] : full.ScanLine(32)[i];
        QCOMPARE(pixel, expected);
    }
}

void TestRingBlend::sharedProfileRefusesAnotherSize()
{
    const TRingProfile ring(65, 65);
    Filled wider(66, 65, qRgb(100, 100, 100));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ring.Blend(wider, false, clYellow, 1.0f));
    Filled same(65, 65, qRgb(100, 100, 100));
    Filled alone(65, 65, qRgb(100, 100, 100));
    ring.Blend(same, true, clYellow, 0.5f);
    BlendRing(alone, true, clYellow, 0.5f);
    QCOMPARE(same.Image(), alone.Image());
}

TOOLKIT_TEST_MAIN(TestRingBlend)
#include "tst_ringblend.moc"

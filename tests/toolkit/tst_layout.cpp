// SPDX-License-Identifier: MIT
#include "layout.h"

#include <QTest>

// The geometry rules alone, with the numbers the windows are built from.
class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void anchoredBounds_data();
    void anchoredBounds();
    void keptOnScreen_data();
    void keptOnScreen();
    void constraints_data();
    void constraints();
    void boundingBox();
    void alignTiesGoToTheCause();
};

// The anchors column holds int, and QTest requires each value to have its column's type; a single
// flag therefore needs a cast, while flags joined with | already give an int.
void TestLayout::anchoredBounds_data()
{
    QTest::addColumn<QRect>("origin");
    QTest::addColumn<int>("anchors");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QRect>("expected");
    const QSize help(305, 138);
    const QSize scaled(390, 177); // 1024 x 768: factor 1.28
    // The parent grows by 85 x 39, and with opposite edges anchored the control takes up all of
    // it: 305 + 85 = 390 and 73 + 39 = 112.
    QTest::newRow("all four edges stretch") << QRect(0, 24, 305, 73) << (akLeft | akTop | akRight | akBottom) << help
                                            << scaled << QRect(0, 24, 390, 112);
    // With 66 pixels free on each side the control sits in the middle of 305. In 390 that is (390
    // - 173) / 2 = 108.5, taken as 108; the bottom anchor moves y by 39, from 105 to 144.
    QTest::newRow("bottom only stays centred") << QRect(66, 105, 173, 25) << int(akBottom) << help << scaled
                                               << QRect(108, 144, 173, 25);
    QTest::newRow("right and bottom follow the corner") << QRect(241, 97, 58, 25) << (akRight | akBottom)
                                                        << QSize(305, 122) << QSize(405, 222)
                                                        << QRect(341, 197, 58, 25);
    QTest::newRow("left and top stay") << QRect(8, 8, 50, 20) << (akLeft | akTop) << QSize(100, 100) << QSize(300, 50)
                                       << QRect(8, 8, 50, 20);
    // The vertical centre lies at 50 of 100, so it goes to 100 of 200, which puts the top of a
    // control 20 high at 90.
    QTest::newRow("no vertical anchor keeps the centre") << QRect(0, 40, 10, 20) << int(akLeft) << QSize(100, 100)
                                                         << QSize(100, 200) << QRect(0, 90, 10, 20);
    // The parent loses 50 pixels but the control has only 10, so the width stops at 0 instead of
    // becoming -40.
    QTest::newRow("stretch never goes negative") << QRect(0, 0, 10, 10) << (akLeft | akRight) << QSize(100, 100)
                                                 << QSize(50, 100) << QRect(0, 0, 0, 10);
    // There is no old width to place the horizontal centre in, so x stays 5; the bottom anchor
    // needs only the difference of 50, which takes y from 5 to 55.
    QTest::newRow("unsized parent leaves it") << QRect(5, 5, 10, 10) << int(akBottom) << QSize(0, 0) << QSize(50, 50)
                                              << QRect(5, 55, 10, 10);
}

void TestLayout::anchoredBounds()
{
    QFETCH(QRect, origin);
    QFETCH(int, anchors);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QRect, expected);
    QCOMPARE(Layout::AnchoredBounds(origin, anchors, from, to), expected);
}

void TestLayout::keptOnScreen_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("negative left") << QRect(-58, 402, 250, 160) << QPoint(0, 402);
    QTest::newRow("negative top") << QRect(10, -5, 250, 160) << QPoint(10, 0);
    // The screen is 1024 x 768, so the furthest left edge for this width is 1024 - 250 = 774; the
    // next row's limit is 768 - 160 = 608.
    QTest::newRow("past the right edge") << QRect(814, 226, 250, 160) << QPoint(774, 226);
    QTest::newRow("past the bottom edge") << QRect(100, 700, 250, 160) << QPoint(100, 608);
    QTest::newRow("touching stays") << QRect(774, 608, 250, 160) << QPoint(774, 608);
    // Fitting the right edge would put x at 1024 - 2000 = -976, so the left limit has to have the
    // last word.
    QTest::newRow("wider than the screen: left edge wins") << QRect(-10, 0, 2000, 100) << QPoint(0, 0);
}

void TestLayout::keptOnScreen()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    QCOMPARE(Layout::KeptOnScreen(window, QSize(1024, 768)), expected);
}

void TestLayout::constraints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("inside") << QSize(250, 200) << QSize(250, 200);
    QTest::newRow("below the minimum") << QSize(100, 90) << QSize(194, 141);
    QTest::newRow("above the maximum") << QSize(900, 900) << QSize(600, 500);
}

void TestLayout::constraints()
{
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    // Minimum width and height come first, then maximum width and height.
    const TSizeConstraints limits{194, 141, 600, 500};
    QCOMPARE(limits.Apply(size), expected);
    QCOMPARE(TSizeConstraints{}.Apply(size), size); // no limits
}

// The union reaches from 8 to the larger right edge, 313, and the larger bottom edge, 130, hence
// 305 x 122. An empty list gives a null rectangle.
void TestLayout::boundingBox()
{
    // The technical-support window's controls before fitting.
    QCOMPARE(Layout::BoundingBox({QRect(8, 8, 305, 89), QRect(165, 105, 73, 25)}), QRect(8, 8, 305, 122));
    QVERIFY(Layout::BoundingBox({}).isNull());
}

// Two items docked to the top share the same top, 10, so position can't order them; the one whose
// index is passed last goes first. With index 1 it takes rows 0 to 29 and the other starts at 30.
// Results keep the order of the input, and an item without alignment keeps its bounds.
void TestLayout::alignTiesGoToTheCause()
{
    const std::vector<Layout::AlignItem> items = {
        {TAlign::alTop, QRect(0, 10, 50, 20)}, {TAlign::alTop, QRect(0, 10, 50, 30)}, {TAlign::alNone, QRect(5, 5, 5, 5)}};
    const auto first = Layout::AlignBounds(QRect(0, 0, 100, 100), items, 1);
    QCOMPARE(first[1], QRect(0, 0, 100, 30));
    QCOMPARE(first[0], QRect(0, 30, 100, 20));
    QCOMPARE(first[2], QRect(5, 5, 5, 5));
    const auto other = Layout::AlignBounds(QRect(0, 0, 100, 100), items, 0);
    QCOMPARE(other[0], QRect(0, 0, 100, 20));
}

// Rectangle arithmetic needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"

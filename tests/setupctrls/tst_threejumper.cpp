// SPDX-License-Identifier: MIT
#include "focusmark.h"
#include "jumperdrawing.h"
#include "panel.h"
#include "radiopanel.h"
#include "testmain.h"
#include "threejumper.h"
#include "toolkittest.h"

#include <QMouseEvent>
#include <QPainter>

// Tests the three-pin jumper on two levels: the pure functions JumperGeometry, TurnJumper and
// DrawJumper on plain bitmaps, and the TThreeJumper control on a panel. Most control tests build a
// Bench, set properties, send input and compare a grabbed picture with Reference, which draws the
// same look through those pure functions. CountingJumper tells whether a repaint took place, and
// Bench's click list tells what OnClick saw. Order matters for turning: size and orientation set
// before the control is shown are both kept, while a turn to the other axis after the first paint
// exchanges width and height.
Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TOrientationType)

namespace {
// The three colours differ from each other and from the jumper's default colours, so a pixel tells
// which of them was painted there.
constexpr TColor kPanelColour = 0x996633;
constexpr TColor kHostColour = 0x00FF00;
constexpr TColor kNewColour = 0x123456;

// Puts an expected TColor in the form QImage::pixel returns, so that the two can be compared
// directly.
QRgb Rgb(TColor color)
{
    return ColorToQColor(color).rgb();
}

// Counts its paints, to tell a repaint from none.
class CountingJumper : public TThreeJumper
{
public:
    using TThreeJumper::TThreeJumper;
    int paints = 0;

protected:
    // Counts before the inherited drawing runs. Grabbing a picture paints too, so a test must read
    // the counter after its own Shot, not before.
    void Paint() override
    {
        ++paints;
        TThreeJumper::Paint();
    }
};

// A jumper on a panel (a radio panel unless asked otherwise) inside a host
// of another colour, as it sits on the setup guide's pull-up panel.
struct Bench
{
    explicit Bench(bool onRadioPanel = true)
    {
        host.SetColor(kHostColour);
        host.SetBounds(0, 0, 200, 140);
        // Both kinds are held as TPanel, so the tests differ in nothing but the panel's real type,
        // which is what decides the jumper's background.
        panel = onRadioPanel ? new TRadioPanel(&host) : new TPanel(&host);
        panel->SetParent(&host);
        panel->SetBounds(5, 5, 180, 120);
        panel->SetColor(kPanelColour);
        panel->SetVisible(true);
        // Made with the host but placed on the panel by SetParent below. The panel, not the host,
        // is therefore the parent whose colour counts.
        jumper = new CountingJumper(&host);
        jumper->SetParent(panel);
        // Keeps the size the control gave itself, 43 x 18, on which the pixel positions in most
        // tests rest.
        jumper->SetBounds(10, 10, jumper->Width(), jumper->Height());
        // The handler captures this Bench. That holds because the host member is a QWidget, which
        // can't be copied or moved, so a Bench stays where it was built.
        jumper->OnClick = [this](TComponent *sender) {
            clicks << static_cast<TThreeJumper *>(sender)->JumperState();
        };
    }

    void Show()
    {
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }

    // What the host shows where the jumper is.
    QImage Shot()
    {
        // grab renders the widgets without needing a visible window, so tests that don't call Show
        // can use it too. The fixed format matters because QImage's comparison treats images of
        // different formats as unequal.
        const QImage image = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The rectangle is in widget units while copy counts image pixels, so they agree at a
        // pixel ratio of 1. With the default places the jumper starts at 5 + 10 = 15 in both
        // directions. drawnWithTheScreensPixels does its own conversion for other ratios.
        return image.copy(QRect(jumper->mapTo(&host, QPoint(0, 0)), jumper->size()));
    }

    QPoint Centre() const { return QPoint(jumper->Width() / 2, jumper->Height() / 2); }

    TPanel host{nullptr};
    TPanel *panel = nullptr;
    CountingJumper *jumper = nullptr;
    QList<TJumperState> clicks; // the state each OnClick saw
};

// The screen's scale, as CTest sets it for the runs on scaled screens.
double ScaleFactor()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    // Unset and empty both mean an unscaled screen; "1.5" gives 1.5.
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// The drawing of a width x height jumper as the pure functions make it.
QImage Reference(int width, int height, TOrientationType orientation, const TJumperLook &look)
{
    const bool vertical = IsVertical(orientation);
    TBitmap drawing;
    // The jumper is drawn lying and turned afterwards, so a standing one needs its sides exchanged
    // first: for 18 x 43 the drawing is 43 x 18, and TurnJumper makes it 18 x 43 again.
    drawing.SetSize(vertical ? height : width, vertical ? width : height);
    DrawJumper(drawing.Canvas(), drawing.Width(), drawing.Height(), look);
    TBitmap turned;
    TurnJumper(drawing, orientation, turned);
    // Uses the same format as Bench::Shot, so that whole pictures can be compared.
    return turned.Image().copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
}

TJumperLook LookOnPanel(TJumperState state)
{
    // The other fields keep TJumperLook's defaults. Comparing a new jumper with this look
    // therefore also demands that the control's default colours and border agree with those
    // defaults.
    TJumperLook look;
    look.Background = kPanelColour;
    look.State = state;
    return look;
}
} // namespace

// Qt Test runs the private slots in the order declared, and a slot named after a test with _data
// fills that test's rows first. A helper that isn't a test must not be declared among them.
class TestThreeJumper : public ToolkitTest
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void turning_data();
    void turning();
    void drawingKeepsPenAndBrush();
    void defaults();
    void drawsShapesAtTheirPixels_data();
    void drawsShapesAtTheirPixels();
    void backgroundComesFromRadioPanelOnly_data();
    void backgroundComesFromRadioPanelOnly();
    void orientationsOnScreen_data();
    void orientationsOnScreen();
    void turningAfterShownExchangesTheSize();
    void storedStandingSizeIsKept();
    void settersRepaintOnlyOnChange_data();
    void settersRepaintOnlyOnChange();
    void allowOpen();
    void clicksCycle_data();
    void clicksCycle();
    void keysStepOrPutTheCap_data();
    void keysStepOrPutTheCap();
    void focusMarkOnlyByKeyboard();
    void settersNeverClick();
    void doubleClickAdvancesOnce();
    void releaseOutsideDoesNothing();
    void tinySizesDrawWithoutFailing_data();
    void tinySizesDrawWithoutFailing();
    void widerLinesKeepTheirWeight();
    void drawnWithTheScreensPixels_data();
    void drawnWithTheScreensPixels();
};

void TestThreeJumper::geometry_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("P");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    QTest::addColumn<int>("G");
    // The expected R values fit (h - 2) / 4 rounded half to even: 20 gives 4.5 and so 4, 8 gives
    // 1.5 and so 2, 0 gives -0.5 and so 0. Here 18 would give 4, but the pitch holds it to 3.
    QTest::newRow("43 x 18, radius limited by the pitch") << 43 << 18 << 10 << 3 << 21 << 9 << 13;
    QTest::newRow("60 x 20, 4.5 rounds down to even") << 60 << 20 << 14 << 4 << 30 << 10 << 18;
    QTest::newRow("100 x 8, 1.5 rounds up to even") << 100 << 8 << 23 << 2 << 50 << 4 << 29;
    QTest::newRow("2 x 2") << 2 << 2 << 1 << 0 << 1 << 1 << 2;
    // Even an empty control gets P and G of 1, not 0 or less.
    QTest::newRow("0 x 0, -0.5 rounds to 0") << 0 << 0 << 1 << 0 << 0 << 0 << 1;
}

void TestThreeJumper::geometry()
{
    QFETCH(int, w);
    QFETCH(int, h);
    const TJumperGeometry g = JumperGeometry(w, h);
    QTEST(g.P, "P");
    QTEST(g.R, "R");
    QTEST(g.cx, "cx");
    QTEST(g.cy, "cy");
    QTEST(g.G, "G");
}

void TestThreeJumper::turning_data()
{
    // A 3 x 2 drawing whose pixels are numbered 0 1 2 / 3 4 5, turned.
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    // Sizes and pixels are both listed because a quarter turn exchanges the sides: the same six
    // numbers are read as three rows of two.
    QTest::addColumn<QList<uint32_t>>("pixels"); // row by row
    QTest::newRow("otUp") << TOrientationType::otUp << QSize(3, 2) << QList<uint32_t>{0, 1, 2, 3, 4, 5};
    QTest::newRow("otDown") << TOrientationType::otDown << QSize(3, 2) << QList<uint32_t>{5, 4, 3, 2, 1, 0};
    // The left end goes to the bottom.
    QTest::newRow("otLeft") << TOrientationType::otLeft << QSize(2, 3) << QList<uint32_t>{2, 5, 1, 4, 0, 3};
    // The left end goes to the top.
    QTest::newRow("otRight") << TOrientationType::otRight << QSize(2, 3) << QList<uint32_t>{3, 0, 4, 1, 5, 2};
}

void TestThreeJumper::turning()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(QList<uint32_t>, pixels);
    TBitmap drawing;
    drawing.SetSize(3, 2);
    // Each pixel gets its row-by-row number in the colour bits, for example 1 * 3 + 2 = 5 at
    // (2,1), under a full alpha byte that the reading loop below masks off again.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            drawing.ScanLine(y)[x] = 0xFF000000u | uint32_t(y * 3 + x);
    TBitmap turned;
    // TurnJumper has to set the size itself; otherwise the size check below would still find 7 x
    // 7.
    turned.SetSize(7, 7); // a left-over size from an earlier paint
    TurnJumper(drawing, orientation, turned);
    QCOMPARE(QSize(turned.Width(), turned.Height()), size);
    QList<uint32_t> actual;
    for (int y = 0; y < turned.Height(); ++y)
        for (int x = 0; x < turned.Width(); ++x)
            actual << (turned.ScanLine(y)[x] & 0xFFFFFFu);
    QCOMPARE(actual, pixels);
}

void TestThreeJumper::drawingKeepsPenAndBrush()
{
    TBitmap bitmap;
    bitmap.SetSize(43, 18);
    TCanvas &canvas = bitmap.Canvas();
    // Kept as separate constants so that the values from before the call are at hand afterwards.
    // DrawJumper has to change pen and brush for its shapes and must put back what the caller had
    // set.
    const TPen pen{clRed, 2, TPenStyle::psSolid};
    const TBrush brush{clBlue, TBrushStyle::bsClear};
    canvas.Pen = pen;
    canvas.Brush = brush;
    DrawJumper(canvas, 43, 18, TJumperLook{});
    QCOMPARE(canvas.Pen, pen);
    QCOMPARE(canvas.Brush, brush);
}

void TestThreeJumper::defaults()
{
    TPanel parent(nullptr);
    // Made directly rather than through Bench, which sets bounds and a handler, so that the values
    // checked are those of the constructor.
    TThreeJumper &jumper = *new TThreeJumper(&parent);
    jumper.SetParent(&parent);
    QCOMPARE(jumper.Width(), 43);
    QCOMPARE(jumper.Height(), 18);
    QCOMPARE(jumper.Orientation(), TOrientationType::otUp);
    QCOMPARE(jumper.JumperState(), TJumperState::jsOpen);
    QCOMPARE(jumper.BaseColor(), clGray);
    QCOMPARE(jumper.PinColor(), clYellow);
    QCOMPARE(jumper.JumperColor(), clMaroon);
    QCOMPARE(jumper.BorderStyle(), TBorderStyle::bsSingle);
    QVERIFY(jumper.AllowOpen());
    QVERIFY(jumper.Visible());
    QCOMPARE(jumper.Anchors(), akLeft | akTop);
}

void TestThreeJumper::drawsShapesAtTheirPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TJumperState>("state");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("colour");
    const QSize small(43, 18);
    const QSize wide(60, 20);
    using enum TJumperState;
    // Rectangles in the comments below leave out their right and bottom edges. A pin (7,6)-(13,12)
    // thus covers x from 7 to 12, and the rows probe 7 and 12 in yellow, 6 and 13 in the base
    // colour. The left cap (0,0)-(27,18) likewise has its black outline at x = 26, cap colour at
    // 25 and none of the cap at 27.
    const struct
    {
        const char *tag;
        QSize size;
        TJumperState state;
        QPoint at;
        TColor colour;
    } rows[] = {
        // 43 x 18: background (0,0)-(43,18), base (1,1)-(42,17) with 9 x 9
        // corners, pins (7,6)-(13,12), (18,6)-(24,12), (30,6)-(36,12).
        {"background top left", small, jsOpen, {0, 0}, kPanelColour},
        {"background bottom right", small, jsOpen, {42, 17}, kPanelColour},
        {"background right of base", small, jsOpen, {42, 9}, kPanelColour},
        {"base outline left", small, jsOpen, {1, 9}, clBlack},
        {"base outline right", small, jsOpen, {41, 9}, clBlack},
        {"base outline top", small, jsOpen, {21, 1}, clBlack},
        {"base outline bottom", small, jsOpen, {21, 16}, clBlack},
        {"base rounded corner", small, jsOpen, {1, 1}, kPanelColour},
        {"base inside", small, jsOpen, {21, 3}, clGray},
        {"left pin centre", small, jsOpen, {10, 9}, clYellow},
        {"left pin left edge", small, jsOpen, {7, 9}, clYellow},
        {"left of left pin", small, jsOpen, {6, 9}, clGray},
        {"left pin right edge", small, jsOpen, {12, 9}, clYellow},
        {"right of left pin", small, jsOpen, {13, 9}, clGray},
        {"left pin top edge", small, jsOpen, {10, 6}, clYellow},
        {"above left pin", small, jsOpen, {10, 5}, clGray},
        {"below left pin", small, jsOpen, {10, 12}, clGray},
        {"middle pin", small, jsOpen, {21, 9}, clYellow},
        {"right pin", small, jsOpen, {33, 9}, clYellow},
        {"right pin right edge", small, jsOpen, {35, 9}, clYellow},
        {"right of right pin", small, jsOpen, {36, 9}, clGray},
        // Caps (0,0)-(27,18) and (15,0)-(43,18), outlined in black.
        {"left cap outline corner", small, jsLeft, {0, 0}, clBlack},
        {"left cap outline right", small, jsLeft, {26, 0}, clBlack},
        {"left of left cap's end", small, jsLeft, {25, 3}, clMaroon},
        {"past left cap, background", small, jsLeft, {27, 0}, kPanelColour},
        {"past left cap, base", small, jsLeft, {27, 3}, clGray},
        {"pin over left cap", small, jsLeft, {10, 9}, clYellow},
        {"middle pin over left cap", small, jsLeft, {21, 9}, clYellow},
        {"right cap outline left", small, jsRight, {15, 3}, clBlack},
        {"before right cap", small, jsRight, {14, 3}, clGray},
        {"inside right cap", small, jsRight, {16, 3}, clMaroon},
        {"right cap outline corner", small, jsRight, {42, 17}, clBlack},
        {"pin over right cap", small, jsRight, {33, 9}, clYellow},
        // 60 x 20: pins (10,6)-(18,14), (26,6)-(34,14), (42,6)-(50,14); caps
        // (0,0)-(39,20) and (21,0)-(60,20).
        {"wide: left cap outline", wide, jsLeft, {38, 5}, clBlack},
        {"wide: inside left cap", wide, jsLeft, {37, 5}, clMaroon},
        {"wide: past left cap", wide, jsLeft, {39, 5}, clGray},
        {"wide: left pin left edge", wide, jsLeft, {10, 10}, clYellow},
        {"wide: left of left pin", wide, jsLeft, {9, 10}, clMaroon},
        {"wide: left pin right edge", wide, jsLeft, {17, 10}, clYellow},
        {"wide: right of left pin", wide, jsLeft, {18, 10}, clMaroon},
        {"wide: right pin centre", wide, jsLeft, {46, 10}, clYellow},
        {"wide: right of right pin", wide, jsLeft, {50, 10}, clGray},
        {"wide: right cap outline", wide, jsRight, {21, 5}, clBlack},
        {"wide: before right cap", wide, jsRight, {20, 5}, clGray},
        {"wide: inside right cap", wide, jsRight, {22, 5}, clMaroon},
        {"wide: right pin right edge", wide, jsRight, {49, 10}, clYellow},
        {"wide: right of right pin in cap", wide, jsRight, {50, 10}, clMaroon},
        {"wide: middle pin left edge", wide, jsRight, {26, 10}, clYellow},
        {"wide: left of middle pin in cap", wide, jsRight, {25, 10}, clMaroon},
    };
    for (const auto &row : rows)
        QTest::newRow(row.tag) << row.size << row.state << row.at << row.colour;
}

void TestThreeJumper::drawsShapesAtTheirPixels()
{
    QFETCH(QSize, size);
    QFETCH(TJumperState, state);
    QFETCH(QPoint, at);
    QFETCH(TColor, colour);
    Bench bench;
    // Size is set before the first painting, and the 60 x 20 rows still fit on the 180 x 120
    // panel.
    bench.jumper->SetBounds(10, 10, size.width(), size.height());
    bench.jumper->SetJumperState(state);
    const QImage shot = bench.Shot();
    // This fixed position is what tests DrawJumper itself. The comparison below uses DrawJumper on
    // both sides, so alone it would accept a drawing that is wrong in the same way twice.
    QCOMPARE(shot.pixel(at), Rgb(colour));
    // Checks that the control hands its state, colours and size on unchanged, over the whole area
    // rather than at one point.
    QCOMPARE(shot, Reference(size.width(), size.height(), TOrientationType::otUp, LookOnPanel(state)));
}

void TestThreeJumper::backgroundComesFromRadioPanelOnly_data()
{
    QTest::addColumn<bool>("onRadioPanel");
    QTest::addColumn<TColor>("background");
    QTest::newRow("radio panel: its colour") << true << kPanelColour;
    QTest::newRow("other panel: button face") << false << clBtnFace;
}

void TestThreeJumper::backgroundComesFromRadioPanelOnly()
{
    QFETCH(bool, onRadioPanel);
    QFETCH(TColor, background);
    Bench bench(onRadioPanel);
    const QImage shot = bench.Shot();
    // The jumper is open, and its base starts one pixel in from the edge, so the four corner
    // pixels show background. Neither the other panel's own colour nor the host's may appear
    // there.
    for (const QPoint corner : {QPoint(0, 0), QPoint(42, 0), QPoint(0, 17), QPoint(42, 17)})
        QCOMPARE(shot.pixel(corner), Rgb(background));
}

void TestThreeJumper::orientationsOnScreen_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("inCap");
    QTest::addColumn<QPoint>("onBase");
    // jsLeft: in the unturned drawing (2,8) lies in the cap and (40,8) on the
    // bare base, at the other end.
    QTest::newRow("otUp: cap on the left") << TOrientationType::otUp << QSize(43, 18) << QPoint(2, 8) << QPoint(40, 8);
    // The setup guide's jumper.
    QTest::newRow("otDown: cap on the right") << TOrientationType::otDown << QSize(43, 18) << QPoint(40, 9) << QPoint(2, 9);
    // For a 43 x 18 drawing this quarter turn sends (x, y) to (y, 42 - x), so (2,8) lands on
    // (8,40) and (40,8) on (8,2). The clockwise turn sends it to (17 - y, x), hence (9,2) and
    // (9,40) in the next row.
    QTest::newRow("otLeft: cap at the bottom") << TOrientationType::otLeft << QSize(18, 43) << QPoint(8, 40) << QPoint(8, 2);
    QTest::newRow("otRight: cap at the top") << TOrientationType::otRight << QSize(18, 43) << QPoint(9, 2) << QPoint(9, 40);
}

void TestThreeJumper::orientationsOnScreen()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, inCap);
    QFETCH(QPoint, onBase);
    Bench bench;
    // Bounds are given already standing for the two vertical orientations. Nothing has been shown
    // yet, so SetOrientation must leave them alone, as the size check below demands.
    bench.jumper->SetBounds(10, 10, size.width(), size.height());
    bench.jumper->SetOrientation(orientation);
    bench.jumper->SetJumperState(TJumperState::jsLeft);
    const QImage shot = bench.Shot();
    QCOMPARE(bench.jumper->size(), size);
    QCOMPARE(shot.pixel(inCap), Rgb(clMaroon));
    QCOMPARE(shot.pixel(onBase), Rgb(clGray));
    QCOMPARE(shot, Reference(size.width(), size.height(), orientation, LookOnPanel(TJumperState::jsLeft)));
}

void TestThreeJumper::turningAfterShownExchangesTheSize()
{
    Bench bench;
    bench.jumper->SetJumperState(TJumperState::jsLeft);
    bench.Show();
    // Waits for a real paint first, since the size is exchanged for a control already on screen;
    // before that, a turn keeps the stored size.
    QTRY_VERIFY(bench.jumper->paints > 0);

    // otUp and otDown both lie, so the picture turns by half while width and height stay.
    bench.jumper->SetOrientation(TOrientationType::otDown); // same pair
    QTRY_COMPARE(bench.Shot(), Reference(43, 18, TOrientationType::otDown, LookOnPanel(TJumperState::jsLeft)));
    QCOMPARE(bench.jumper->size(), QSize(43, 18));

    bench.jumper->SetOrientation(TOrientationType::otLeft);
    // Polls while events run, so the new size may arrive after the setter has returned. The
    // position check that follows pins the top left corner: the control doesn't turn about its
    // centre.
    QTRY_COMPARE(bench.jumper->size(), QSize(18, 43));
    QCOMPARE(bench.jumper->pos(), QPoint(10, 10));
    QImage shot = bench.Shot();
    QCOMPARE(shot.pixel(8, 40), Rgb(clMaroon)); // the cap at the bottom
    QCOMPARE(shot, Reference(18, 43, TOrientationType::otLeft, LookOnPanel(TJumperState::jsLeft)));

    bench.jumper->SetOrientation(TOrientationType::otRight); // same pair
    QTRY_COMPARE(bench.Shot(), Reference(18, 43, TOrientationType::otRight, LookOnPanel(TJumperState::jsLeft)));
    QCOMPARE(bench.jumper->size(), QSize(18, 43));

    bench.jumper->SetOrientation(TOrientationType::otUp);
    QTRY_COMPARE(bench.jumper->size(), QSize(43, 18));
    QTRY_COMPARE(bench.Shot(), Reference(43, 18, TOrientationType::otUp, LookOnPanel(TJumperState::jsLeft)));
}

void TestThreeJumper::storedStandingSizeIsKept()
{
    // As a description loads it: size and orientation set before any paint.
    Bench bench;
    bench.jumper->SetBounds(10, 10, 18, 43);
    bench.jumper->SetOrientation(TOrientationType::otRight);
    bench.jumper->SetJumperState(TJumperState::jsLeft);
    bench.Show();
    QTRY_VERIFY(bench.jumper->paints > 0);
    // Gives any resize still waiting in the event queue its chance to run. An exchange would turn
    // 18 x 43 into 43 x 18 and fail the next check.
    QCoreApplication::processEvents();
    QCOMPARE(bench.jumper->size(), QSize(18, 43));
    const QImage shot = bench.Shot();
    QCOMPARE(shot.pixel(9, 2), Rgb(clMaroon)); // the cap at the top
    QCOMPARE(shot, Reference(18, 43, TOrientationType::otRight, LookOnPanel(TJumperState::jsLeft)));
}

void TestThreeJumper::settersRepaintOnlyOnChange_data()
{
    QTest::addColumn<QString>("property");
    // Each point is chosen to change colour with its property. The left cap ends before x = 27, so
    // (30,3) shows bare base, and it lies inside the right cap, which starts at 15.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("before");
    QTest::addColumn<TColor>("after");
    // On a jsLeft jumper, 43 x 18.
    QTest::newRow("BaseColor") << "BaseColor" << QPoint(30, 3) << clGray << kNewColour;
    QTest::newRow("PinColor") << "PinColor" << QPoint(10, 9) << clYellow << kNewColour;
    QTest::newRow("JumperColor") << "JumperColor" << QPoint(20, 3) << clMaroon << kNewColour;
    // (41,9) lies on the outline of the base. Without a border the base colour takes its place.
    QTest::newRow("BorderStyle") << "BorderStyle" << QPoint(41, 9) << clBlack << clGray;
    QTest::newRow("JumperState") << "JumperState" << QPoint(30, 3) << clGray << clMaroon;
    QTest::newRow("Orientation") << "Orientation" << QPoint(2, 8) << clMaroon << clGray;
    // The colours are equal because a jumper with its cap on looks the same either way. The row
    // still demands that the change causes a repaint.
    QTest::newRow("AllowOpen") << "AllowOpen" << QPoint(2, 8) << clMaroon << clMaroon;
}

void TestThreeJumper::settersRepaintOnlyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QPoint, at);
    QFETCH(TColor, before);
    QFETCH(TColor, after);
    Bench bench;
    TThreeJumper &jumper = *bench.jumper;
    jumper.SetJumperState(TJumperState::jsLeft);
    // Sets the property to its default, or to another value.
    const auto set = [&](bool change) {
        // The row's text selects the setter. A text without a branch here sets nothing, and the
        // test then fails for lack of a repaint after set(true), so a new row needs its own
        // branch.
        if (property == "BaseColor")
            jumper.SetBaseColor(change ? kNewColour : clGray);
        else if (property == "PinColor")
            jumper.SetPinColor(change ? kNewColour : clYellow);
        else if (property == "JumperColor")
            jumper.SetJumperColor(change ? kNewColour : clMaroon);
        else if (property == "BorderStyle")
            jumper.SetBorderStyle(change ? TBorderStyle::bsNone : TBorderStyle::bsSingle);
        else if (property == "JumperState")
            jumper.SetJumperState(change ? TJumperState::jsRight : TJumperState::jsLeft);
        else if (property == "Orientation")
            jumper.SetOrientation(change ? TOrientationType::otDown : TOrientationType::otUp);
        else if (property == "AllowOpen")
            jumper.SetAllowOpen(!change);
    };
    bench.Show();
    QTRY_VERIFY(bench.jumper->paints > 0);
    QCoreApplication::processEvents();
    QCOMPARE(bench.Shot().pixel(at), Rgb(before));
    // Read after Shot, whose grab paints the jumper as well; read earlier, it would make the
    // unchanged case look like a repaint.
    const int afterShot = bench.jumper->paints;

    set(false);
    QCoreApplication::processEvents();
    QCOMPARE(bench.jumper->paints, afterShot);

    set(true);
    QCoreApplication::processEvents(); // enough for a change to be painted
    // Has to come before the next Shot, whose own painting could otherwise satisfy it.
    QVERIFY(bench.jumper->paints > afterShot);
    QCOMPARE(bench.Shot().pixel(at), Rgb(after));
    QVERIFY(bench.clicks.isEmpty());
}

void TestThreeJumper::allowOpen()
{
    TThreeJumper jumper(nullptr);
    jumper.SetJumperState(TJumperState::jsRight);
    jumper.SetAllowOpen(false);
    // Switching AllowOpen off moves the state when it is jsOpen and not otherwise; the end of this
    // test shows the other case, where jsOpen becomes jsLeft.
    QCOMPARE(jumper.JumperState(), TJumperState::jsRight); // a cap is on: left alone
    jumper.SetJumperState(TJumperState::jsOpen);
    QCOMPARE(jumper.JumperState(), TJumperState::jsRight); // refused
    jumper.SetAllowOpen(true);
    jumper.SetJumperState(TJumperState::jsOpen);
    QCOMPARE(jumper.JumperState(), TJumperState::jsOpen);
    // As a description stores it: jsOpen first, then AllowOpen off.
    jumper.SetAllowOpen(false);
    QCOMPARE(jumper.JumperState(), TJumperState::jsLeft);
}

void TestThreeJumper::clicksCycle_data()
{
    using enum TJumperState;
    QTest::addColumn<bool>("allowOpen");
    QTest::addColumn<TJumperState>("start");
    QTest::addColumn<QList<TJumperState>>("seen"); // by OnClick, one click each
    // The fourth click shows the cycle closing: after jsOpen it starts over at jsLeft. In the next
    // row jsOpen is skipped, so the cap goes to and fro.
    QTest::newRow("open allowed") << true << jsOpen << QList<TJumperState>{jsLeft, jsRight, jsOpen, jsLeft};
    QTest::newRow("open not allowed") << false << jsLeft << QList<TJumperState>{jsRight, jsLeft, jsRight, jsLeft};
}

void TestThreeJumper::clicksCycle()
{
    QFETCH(bool, allowOpen);
    QFETCH(TJumperState, start);
    QFETCH(QList<TJumperState>, seen);
    Bench bench;
    bench.jumper->SetAllowOpen(allowOpen);
    bench.jumper->SetJumperState(start);
    bench.Show();
    for (qsizetype i = 0; i < seen.size(); ++i)
        QTest::mouseClick(bench.jumper, Qt::LeftButton, {}, bench.Centre());
    // The handler reads JumperState itself, so this checks that the state has already moved on
    // when OnClick runs, and that each click calls it once.
    QCOMPARE(bench.clicks, seen);
    QCOMPARE(bench.jumper->JumperState(), seen.last());
    // The last state is what the screen shows.
    QTRY_COMPARE(bench.Shot(), Reference(43, 18, TOrientationType::otUp, LookOnPanel(seen.last())));
}

void TestThreeJumper::keysStepOrPutTheCap_data()
{
    using enum TJumperState;
    using enum TOrientationType;
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<TJumperState>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<TJumperState>>("seen"); // by OnClick
    QTest::newRow("space steps") << otUp << jsRight << int(Qt::Key_Space) << QList<TJumperState>{jsOpen};
    QTest::newRow("enter steps") << otUp << jsOpen << int(Qt::Key_Return) << QList<TJumperState>{jsLeft};
    QTest::newRow("lying: left") << otUp << jsRight << int(Qt::Key_Left) << QList<TJumperState>{jsLeft};
    QTest::newRow("lying: right from open") << otUp << jsOpen << int(Qt::Key_Right) << QList<TJumperState>{jsRight};
    QTest::newRow("lying: already there") << otUp << jsLeft << int(Qt::Key_Left) << QList<TJumperState>{};
    QTest::newRow("lying: up goes nowhere") << otUp << jsLeft << int(Qt::Key_Up) << QList<TJumperState>{};
    // Arrow keys go by what the screen shows, not by the state's name. Turned by half, jsLeft is
    // drawn on the right, so the Right key puts it there.
    QTest::newRow("half turn: right") << otDown << jsRight << int(Qt::Key_Right) << QList<TJumperState>{jsLeft};
    // In this orientation the drawing's left end is at the bottom, so Up means jsRight; in the
    // clockwise row below the left end is at the top, and Up means jsLeft. Keys across the
    // jumper's axis change nothing.
    QTest::newRow("counter-clockwise: up") << otLeft << jsLeft << int(Qt::Key_Up) << QList<TJumperState>{jsRight};
    QTest::newRow("clockwise: up") << otRight << jsRight << int(Qt::Key_Up) << QList<TJumperState>{jsLeft};
    QTest::newRow("standing: left goes nowhere") << otRight << jsRight << int(Qt::Key_Left) << QList<TJumperState>{};
}

void TestThreeJumper::keysStepOrPutTheCap()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(TJumperState, start);
    QFETCH(int, key);
    QFETCH(QList<TJumperState>, seen);
    Bench bench;
    bench.jumper->SetOrientation(orientation);
    bench.jumper->SetJumperState(start);
    bench.Show();
    bench.jumper->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bench.jumper, Qt::Key(key));
    QCOMPARE(bench.clicks, seen);
    // An empty list stands for a key without effect: no OnClick and the state as it started.
    QCOMPARE(bench.jumper->JumperState(), seen.isEmpty() ? start : seen.last());
}

void TestThreeJumper::focusMarkOnlyByKeyboard()
{
    Bench bench;
    bench.Show();
    const TFocusMark *mark = bench.jumper->findChild<TFocusMark *>();
    // findChild returns null when there is no such child, and the mark is used below without
    // another check.
    QVERIFY(mark);
    // A click takes no focus, so a mouse user never sees a mark. (The keys
    // of earlier tests went to the same Qt application, whose window gave
    // the jumper the focus as it was shown.)
    QCOMPARE(bench.jumper->focusPolicy(), Qt::TabFocus);
    // Showing the window may already have given the jumper the focus, which would blur what the
    // click itself does.
    bench.jumper->clearFocus();
    QTest::mouseClick(bench.jumper, Qt::LeftButton, {}, bench.Centre());
    QVERIFY(!mark->Shown());
    // The click has moved the open jumper on to jsLeft, so this and the following comparisons use
    // that state.
    QTRY_COMPARE(bench.Shot(), Reference(43, 18, TOrientationType::otUp, LookOnPanel(TJumperState::jsLeft)));
    // Tab brings the mark, over the drawing.
    bench.jumper->clearFocus();
    bench.jumper->setFocus(Qt::TabFocusReason);
    QVERIFY(mark->Shown());
    // Demands a visible difference and not just the flag; the comparison after clearFocus then
    // shows that no trace of the mark stays behind.
    QTRY_VERIFY(bench.Shot() != Reference(43, 18, TOrientationType::otUp, LookOnPanel(TJumperState::jsLeft)));
    bench.jumper->clearFocus();
    QVERIFY(!mark->Shown());
    QTRY_COMPARE(bench.Shot(), Reference(43, 18, TOrientationType::otUp, LookOnPanel(TJumperState::jsLeft)));
}

void TestThreeJumper::settersNeverClick()
{
    Bench bench;
    bench.jumper->SetJumperState(TJumperState::jsRight);
    bench.jumper->SetJumperState(TJumperState::jsOpen);
    // All three calls change the state, the last one indirectly, and still the click list must be
    // empty: OnClick is kept for user input.
    bench.jumper->SetAllowOpen(false); // moves the state to jsLeft
    QCOMPARE(bench.jumper->JumperState(), TJumperState::jsLeft);
    QVERIFY(bench.clicks.isEmpty());
}

void TestThreeJumper::doubleClickAdvancesOnce()
{
    Bench bench;
    bench.Show();
    const QPoint at = bench.Centre();
    // What a window system delivers for a double click.
    QTest::mousePress(bench.jumper, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bench.jumper, Qt::LeftButton, {}, at);
    // The second press of a double click arrives as this event instead of a press. If it counted
    // as one, the release after it would step on to jsRight and the list would hold two entries.
    QTest::mouseDClick(bench.jumper, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bench.jumper, Qt::LeftButton, {}, at);
    QCOMPARE(bench.jumper->JumperState(), TJumperState::jsLeft);
    QCOMPARE(bench.clicks, QList<TJumperState>{TJumperState::jsLeft});
}

void TestThreeJumper::releaseOutsideDoesNothing()
{
    Bench bench;
    bench.Show();
    QTest::mousePress(bench.jumper, Qt::LeftButton, {}, bench.Centre());
    // The point is in the jumper's own coordinates, so x = 60 lies beyond its width of 43. The
    // release still reaches the jumper, which has to check the position itself.
    QTest::mouseRelease(bench.jumper, Qt::LeftButton, {}, QPoint(60, 9));
    QCOMPARE(bench.jumper->JumperState(), TJumperState::jsOpen);
    QVERIFY(bench.clicks.isEmpty());
}

void TestThreeJumper::tinySizesDrawWithoutFailing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TOrientationType>("orientation");
    QTest::newRow("0 x 0") << QSize(0, 0) << TOrientationType::otUp;
    QTest::newRow("1 x 1") << QSize(1, 1) << TOrientationType::otDown;
    QTest::newRow("3 x 2") << QSize(3, 2) << TOrientationType::otUp;
    QTest::newRow("5 x 5 standing") << QSize(5, 5) << TOrientationType::otLeft;
    QTest::newRow("2 x 9 standing") << QSize(2, 9) << TOrientationType::otRight;
}

void TestThreeJumper::tinySizesDrawWithoutFailing()
{
    QFETCH(QSize, size);
    QFETCH(TOrientationType, orientation);
    // Confirms that these sizes are the degenerate case, where the pins have a radius of 0.
    QCOMPARE(JumperGeometry(size.width(), size.height()).R, 0);
    Bench bench;
    bench.jumper->SetBounds(10, 10, size.width(), size.height());
    bench.jumper->SetOrientation(orientation);
    bench.jumper->SetJumperState(TJumperState::jsRight);
    const QImage shot = bench.Shot();
    QCOMPARE(bench.jumper->size(), size);
    // QImage::copy takes a rectangle of 0 x 0 as a request for the whole image, so for that row
    // Shot returns the entire host and there is nothing to compare.
    if (!size.isEmpty())
        QCOMPARE(shot, Reference(size.width(), size.height(), orientation, LookOnPanel(TJumperState::jsRight)));
}

// The drawing at twice the pixels: outlines two pixels wide, the base two
// pixels in from the edge.
void TestThreeJumper::widerLinesKeepTheirWeight()
{
    TBitmap drawing;
    drawing.SetSize(86, 36);
    TJumperLook look = LookOnPanel(TJumperState::jsOpen);
    look.LineWidth = 2;
    DrawJumper(drawing.Canvas(), 86, 36, look);
    const QImage &image = drawing.Image();
    // Pixels downwards from the top edge at x = 30, which is clear of the rounded corner and, at
    // these heights, of the pins: two of background, two of outline, then base.
    const QList<QRgb> column{Rgb(kPanelColour), Rgb(kPanelColour), Rgb(clBlack), Rgb(clBlack), Rgb(clGray)};
    for (int y = 0; y < column.size(); ++y)
        QCOMPARE(image.pixel(30, y), column[y]);
    // The doubled line width must not stay behind in the canvas.
    QCOMPARE(drawing.Canvas().Pen.Width, 1);
}

void TestThreeJumper::drawnWithTheScreensPixels_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<TJumperState>("state");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("lying, the guide's") << TOrientationType::otDown << TJumperState::jsLeft << QPoint(10, 10);
    // Place decides the pixel count at 150 %. Here the jumper starts at 5 + 11 = 16, so its edges
    // fall on 24 and 88.5, rounded 89, which makes 65 pixels. The row above starts at 15, with
    // edges at 22.5, rounded 23, and 87, which makes 64.
    QTest::newRow("lying at an odd place") << TOrientationType::otUp << TJumperState::jsRight << QPoint(11, 7);
    QTest::newRow("standing, open") << TOrientationType::otLeft << TJumperState::jsOpen << QPoint(13, 9);
}

// On a scaled screen (CTest runs this at 150 % and 200 % too) the jumper is
// drawn with the screen's pixels, not drawn small and enlarged: what the
// screen shows over the control is the drawing at that many pixels, its
// lines as wide as a pixel of the control.
void TestThreeJumper::drawnWithTheScreensPixels()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(TJumperState, state);
    QFETCH(QPoint, place);
    const double ratio = ScaleFactor();
    Bench bench;
    const bool vertical = IsVertical(orientation);
    bench.jumper->SetBounds(place.x(), place.y(), vertical ? 18 : 43, vertical ? 43 : 18);
    bench.jumper->SetOrientation(orientation);
    bench.jumper->SetJumperState(state);
    const QImage shot = bench.host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Makes sure the requested scale is really in force; otherwise a run meant for a scaled screen
    // could pass at a ratio of 1.
    QCOMPARE(shot.devicePixelRatio(), ratio);

    // Where Qt shows the control: between its edges each rounded to the
    // nearest screen pixel boundary; the screen pixels around show the panel.
    const QPoint at = bench.jumper->mapTo(&bench.host, QPoint(0, 0));
    const QRectF exact(QPointF(at) * ratio, QSizeF(bench.jumper->size()) * ratio);
    // Rounds the edges rather than the size, since the width in pixels depends on the position.
    // The - 1 is there because a QRect built from two corners includes the second one.
    const QRect shown(QPoint(qRound(exact.left()), qRound(exact.top())),
                      QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    // One pixel more on each side, so that a drawing that spills over its area is caught as well.
    const QRect around = shown.adjusted(-1, -1, 1, 1);
    TJumperLook look = LookOnPanel(state);
    // A control pixel at 150 % is 1.5 screen pixels, which gives lines of 2; the lower limit keeps
    // a line from vanishing at small ratios.
    look.LineWidth = std::max(1, qRound(ratio));
    QImage expected(around.size(), QImage::Format_RGB32);
    expected.fill(Rgb(kPanelColour));
    {
        // The block ends the painter before the image is compared. Drawing at (1,1) leaves a frame
        // of panel colour that matches the extra pixel in around.
        QPainter painter(&expected);
        painter.drawImage(1, 1, Reference(shown.width(), shown.height(), orientation, look));
    }
    QImage seen = shot.copy(around);
    // The copied piece still carries the screen's ratio; with 1.0 both images count plain pixels.
    seen.setDevicePixelRatio(1.0);
    QCOMPARE(seen, expected);
}

// The test class with its Q_OBJECT lives in this source file, so the code moc makes for it is
// included below, where the class is already defined.
TOOLKIT_TEST_MAIN(TestThreeJumper)
#include "tst_threejumper.moc"

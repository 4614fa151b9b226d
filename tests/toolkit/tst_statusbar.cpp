// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include "customcontrol.h"
#include "statuspanel.h"
#include "testmain.h"
#include "toolkittest.h"

#include <stdexcept>

// Pins down where a TStatusBar stands in its parent, how it shares its width among its panels and
// how a panel's bevel is drawn. The tests change a bar, its panels or the parent's size through
// the setters and then read back geometry, frame style or grabbed pixels. A panel's own width is
// kept apart from the room it gets, as the last panel is stretched or squeezed to the bar's end.
class TestStatusBar : public ToolkitTest
{
    Q_OBJECT
private slots:
    void bottomAlignedUnlessToldOtherwise();
    void panelsSideBySideTheLastToTheEnd();
    void panelBevels();
    void panelIndexOutOfRangeIsRefused();
};

void TestStatusBar::bottomAlignedUnlessToldOtherwise()
{
    TCustomControl window(nullptr);
    window.resize(440, 400);
    auto *bottom = new TStatusBar(&window);
    bottom->SetParent(&window);
    bottom->SetBounds(0, 381, 440, 19);
    QCOMPARE(bottom->Align(), TAlign::alBottom);
    // Only the parent is resized; the bar must follow by itself: 450 - 19 = 431, at the full width
    // of 500.
    window.SetBounds(0, 0, 500, 450);
    QCOMPARE(bottom->BoundsRect(), QRect(0, 431, 500, 19));

    // A popup's bar stands where it is put, the bottom-aligned one above it.
    auto *placed = new TStatusBar(&window);
    placed->SetAlign(TAlign::alNone);
    placed->SetParent(&window);
    placed->SetBounds(0, 227, 193, 19);
    // A second resize, now with both bars in place: 460 - 19 = 441 for the aligned one, while the
    // other keeps its bounds.
    window.SetBounds(0, 0, 520, 460);
    QCOMPARE(placed->BoundsRect(), QRect(0, 227, 193, 19));
    QCOMPARE(bottom->BoundsRect(), QRect(0, 441, 520, 19));
}

void TestStatusBar::panelsSideBySideTheLastToTheEnd()
{
    TCustomControl window(nullptr);
    window.resize(500, 100);
    window.show(); // a hidden bar places its panels when it is shown
    TStatusBar &bar = *new TStatusBar(&window);
    bar.SetAlign(TAlign::alNone);
    bar.SetParent(&window);
    bar.SetBounds(0, 0, 300, 19);
    QCOMPARE(bar.PanelCount(), 0);
    TStatusPanel *first = bar.AddPanel();
    // The panel's own width stays 50 although it is laid out 300 wide.
    QCOMPARE(first->Width(), 50);
    QCOMPARE(first->geometry(), QRect(0, 0, 300, 19)); // alone, it is the last one

    TStatusPanel *second = bar.AddPanel();
    TStatusPanel *third = bar.AddPanel();
    second->SetWidth(80);
    third->SetWidth(20);
    QCOMPARE(first->geometry(), QRect(0, 0, 50, 19));
    QCOMPARE(second->geometry(), QRect(50, 0, 80, 19));
    // Starts at 50 + 80 = 130 and takes the remaining 170, whatever its own width of 20 says.
    QCOMPARE(third->geometry(), QRect(130, 0, 170, 19));

    first->SetWidth(100);
    bar.SetWidth(400);
    // Both changes move the later panels at once: 100 + 80 = 180, and 400 - 180 = 220 is left.
    QCOMPARE(second->geometry(), QRect(100, 0, 80, 19));
    QCOMPARE(third->geometry(), QRect(180, 0, 220, 19));
    // 150 - 180 would be -30. The left edge stays at 180, beyond the bar's end.
    bar.SetWidth(150); // the last one is squeezed to nothing, never below
    QCOMPARE(third->geometry(), QRect(180, 0, 0, 19));

    second->SetText(QStringLiteral("Ready"));
    QCOMPARE(second->Text(), QStringLiteral("Ready"));
    QCOMPARE(bar.Panels(1), second);
}

void TestStatusBar::panelBevels()
{
    TStatusBar bar(nullptr);
    bar.SetBounds(0, 0, 200, 19);
    TStatusPanel *lowered = bar.AddPanel();
    TStatusPanel *raised = bar.AddPanel();
    TStatusPanel *plain = bar.AddPanel();
    raised->SetBevel(TStatusPanelBevel::pbRaised);
    plain->SetBevel(TStatusPanelBevel::pbNone);
    // Never set on this panel, so this is the default.
    QCOMPARE(lowered->Bevel(), TStatusPanelBevel::pbLowered);
    QCOMPARE(lowered->frameShadow(), QFrame::Sunken);
    QCOMPARE(raised->frameShadow(), QFrame::Raised);
    QCOMPARE(plain->frameShape(), QFrame::NoFrame);

    // A sunken frame is dark at its top-left corner, a raised one light.
    const QImage image = bar.grab().toImage();
    const QPalette palette = bar.palette();
    QCOMPARE(image.pixel(0, 0), palette.color(QPalette::Dark).rgb());
    // Panels are 50 wide by default, so their left edges are at 0, 50 and 100.
    QCOMPARE(image.pixel(50, 0), palette.color(QPalette::Light).rgb());
    // Row 8 is well inside the 19-pixel height; the same colour at the top edge means no line is
    // drawn there.
    QCOMPARE(image.pixel(100, 0), image.pixel(100, 8)); // no frame
}

void TestStatusBar::panelIndexOutOfRangeIsRefused()
{
    TStatusBar bar(nullptr);
    bar.AddPanel();
    // With one panel only index 0 is valid: 1 is the first beyond the end.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bar.Panels(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bar.Panels(-1));
}

TOOLKIT_TEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"

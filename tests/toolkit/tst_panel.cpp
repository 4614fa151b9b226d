// SPDX-License-Identifier: MIT
#include "panel.h"

#include "graphics.h"
#include "testmain.h"
#include "toolkittest.h"

// Paints a panel on a green parent into an image and checks single pixels: the panel's middle for
// its colour, its corner for the bevel and a point beside it for the parent. The declaration lets
// QtTest carry TBevelCut as a table column.
Q_DECLARE_METATYPE(TBevelCut)

class TestPanel : public ToolkitTest
{
    Q_OBJECT
private slots:
    void paintsItsColourAndBevel_data();
    void paintsItsColourAndBevel();
};

void TestPanel::paintsItsColourAndBevel_data()
{
    QTest::addColumn<bool>("setColor");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TBevelCut>("bevel");
    QTest::addColumn<QPalette::ColorRole>("topLeft"); // Window: the panel's colour

    // SetColor is not called in this row, so clBtnFace has to be the colour a new panel starts
    // with.
    QTest::newRow("default") << false << clBtnFace << TBevelCut::bvRaised << QPalette::Light;
    QTest::newRow("red, no bevel") << true << clRed << TBevelCut::bvNone << QPalette::Window;
    QTest::newRow("grey, raised") << true << TColor(0xDDDDDD) << TBevelCut::bvRaised << QPalette::Light;
    QTest::newRow("blue, lowered") << true << clBlue << TBevelCut::bvLowered << QPalette::Dark;
}

void TestPanel::paintsItsColourAndBevel()
{
    QFETCH(bool, setColor);
    QFETCH(TColor, color);
    QFETCH(TBevelCut, bevel);
    QFETCH(QPalette::ColorRole, topLeft);

    // On a green parent, so that a panel that let it show through would fail.
    TPanel parent(nullptr);
    parent.SetColor(0x00FF00);
    parent.resize(300, 200);
    auto *panel = new TPanel(&parent);
    panel->SetParent(&parent);
    panel->SetBounds(20, 20, 193, 137);
    if (setColor)
        panel->SetColor(color);
    panel->SetBevelOuter(bevel);

    const QRgb expected = ColorToQColor(color).rgb();
    // Renders the parent together with its child without showing a window.
    const QImage image = parent.grab().toImage();
    // The panel starts at (20, 20) and measures 193 by 137, so its middle is 96 across and 68
    // down, pixel (116, 88), well away from the bevel.
    QCOMPARE(image.pixel(20 + 96, 20 + 68), expected);
    // Without a bevel the corner has the fill colour. Otherwise the shade comes from the panel's
    // own palette, read after its colour was set.
    const QRgb corner = topLeft == QPalette::Window ? expected : panel->palette().color(topLeft).rgb();
    QCOMPARE(image.pixel(20, 20), corner);
    QCOMPARE(image.pixel(10, 10), qRgb(0, 255, 0));
}

TOOLKIT_TEST_MAIN(TestPanel)
#include "tst_panel.moc"

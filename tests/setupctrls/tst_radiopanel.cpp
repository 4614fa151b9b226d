// SPDX-License-Identifier: MIT
#include "radiopanel.h"

#include "panel.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
constexpr TColor kHostColour = 0x00FF00;
// The low byte of a TColor is red, so this is red 0x33, green 0x66 and blue 0x99. With three
// different bytes, a swapped channel order shows up in a comparison of pixels.
constexpr TColor kPanelColour = 0x996633;

// A radio panel on a main window stand-in of another colour.
struct Bench
{
    Bench()
    {
        host.SetColor(kHostColour);
        host.SetBounds(0, 0, 300, 200);
        // The host is both owner and parent of the panel, so Bench holds a plain pointer and never
        // deletes it.
        panel = new TRadioPanel(&host);
        panel->SetParent(&host);
        // Only the place is set. Passing the panel's own size back keeps the built-in 194 x 100,
        // which defaults() checks afterwards.
        panel->SetBounds(20, 30, panel->Width(), panel->Height());
    }

    // The fixed RGB32 format lets pixels and whole images be compared with ==, whatever format the
    // grab returns.
    QImage Shot() { return host.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TPanel host{nullptr};
    TRadioPanel *panel = nullptr;
};
} // namespace

class TestRadioPanel : public ToolkitTest
{
    Q_OBJECT
private slots:
    void defaults();
    void showsOnlyItsColour();
    void finalAnchors_data();
    void finalAnchors();
    void linesAreCopied();
    void radioFieldsChangeNothingVisible();
};

void TestRadioPanel::defaults()
{
    Bench bench;
    TRadioPanel &panel = *bench.panel;
    QCOMPARE(panel.ClassName(), QStringLiteral("TRadioPanel"));
    QCOMPARE(panel.Width(), 194);
    QCOMPARE(panel.Height(), 100);
    QVERIFY(!panel.Visible());
    QCOMPARE(panel.BevelOuter(), TBevelCut::bvNone);
    QCOMPARE(panel.Color(), clBtnFace);
    QCOMPARE(panel.MemoHeight, 58);
    QVERIFY(panel.Lines().isEmpty());
    QVERIFY(!panel.RadioEnabled);
    QVERIFY(!panel.OnRadioChange);
    QVERIFY(!panel.OnActivate);
    QVERIFY(!panel.OnDeactivate);
    QCOMPARE(panel.PopupMemo, nullptr);
    QVERIFY(!panel.InPopup);
    QCOMPARE(panel.Anchors(), akLeft | akTop);
    QCOMPARE(panel.FinalAnchors(), akLeft | akTop);
    // Hidden on the main window: nothing of it shows there.
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    QVERIFY(!panel.isVisible());
    // This is the middle of the panel's area: half of 194 x 100 is 97, 50, so with the panel at
    // 20, 30 the pixel read is 117, 80.
    QCOMPARE(bench.Shot().pixel(20 + 97, 30 + 50), ColorToQColor(kHostColour).rgb());
}

void TestRadioPanel::showsOnlyItsColour()
{
    // No bevel and no caption: every pixel of a shown panel is its colour.
    Bench bench;
    // A name is set so that a caption taken from it would show up as pixels of another colour.
    bench.panel->SetName(QStringLiteral("PullPanel"));
    bench.panel->SetColor(kPanelColour);
    bench.panel->SetVisible(true);
    const QImage panelArea = bench.Shot().copy(bench.panel->BoundsRect());
    QImage expected(panelArea.size(), QImage::Format_RGB32);
    expected.fill(ColorToQColor(kPanelColour));
    QCOMPARE(panelArea, expected);
}

void TestRadioPanel::finalAnchors_data()
{
    QTest::addColumn<bool>("inPopup");
    QTest::addColumn<TAnchors>("anchors"); // afterwards
    QTest::addColumn<QSize>("size"); // after the parent grew by 40 x 30
    QTest::newRow("on the main window: stored only") << false << TAnchors(akLeft | akTop) << QSize(194, 100);
    // The host grows from 300 x 200 to 340 x 230, so a panel anchored on four sides becomes 194 +
    // 40 by 100 + 30.
    QTest::newRow("in the popup: applied at once") << true << TAnchors(akLeft | akTop | akRight | akBottom)
                                                   << QSize(234, 130);
}

void TestRadioPanel::finalAnchors()
{
    QFETCH(bool, inPopup);
    QFETCH(TAnchors, anchors);
    QFETCH(QSize, size);
    Bench bench;
    bench.panel->InPopup = inPopup;
    bench.panel->SetFinalAnchors(akLeft | akTop | akRight | akBottom);
    QCOMPARE(bench.panel->FinalAnchors(), akLeft | akTop | akRight | akBottom);
    QCOMPARE(bench.panel->Anchors(), anchors);
    // The anchors hold from then on: the panel follows its parent's size.
    bench.host.SetBounds(0, 0, 340, 230);
    QCOMPARE(bench.panel->BoundsRect().size(), size);
}

void TestRadioPanel::linesAreCopied()
{
    TRadioPanel panel(nullptr);
    QStringList source{QStringLiteral("Pull-up resistors"), QStringLiteral("for the inputs.")};
    panel.SetLines(source);
    // QStringList shares its data until written to. An edit in place and an append, both after
    // SetLines, show that neither reaches the panel's lines.
    source[0] = QStringLiteral("changed");
    source << QStringLiteral("added");
    QCOMPARE(panel.Lines(), (QStringList{"Pull-up resistors", "for the inputs."}));
    panel.SetLines({});
    QVERIFY(panel.Lines().isEmpty());
}

void TestRadioPanel::radioFieldsChangeNothingVisible()
{
    Bench bench;
    bench.panel->SetVisible(true);
    const QImage before = bench.Shot();
    int changes = 0;
    bench.panel->RadioEnabled = true;
    // The handler is set and the panel is clicked, so a count of 0 means that a click does not
    // raise the event, even with RadioEnabled on.
    bench.panel->OnRadioChange = [&](TComponent *) { ++changes; };
    QTest::mouseClick(bench.panel, Qt::LeftButton);
    QCOMPARE(bench.Shot(), before);
    QVERIFY(bench.panel->isEnabled());
    QCOMPARE(changes, 0);
}

TOOLKIT_TEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"

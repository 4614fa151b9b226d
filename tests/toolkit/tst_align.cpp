// SPDX-License-Identifier: MIT
#include "customcontrol.h"
#include "form.h"
#include "fakescreen.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
// Gives the child its bounds while it is still unaligned, so they serve as the stored position by
// which SetAlign later orders it among its siblings.
TCustomControl *Child(TControl *parent, int left, int top, int width, int height)
{
    auto *child = new TCustomControl(parent);
    child->SetParent(parent);
    child->SetBounds(left, top, width, height);
    return child;
}
} // namespace

class TestAlign : public ToolkitTest
{
    Q_OBJECT
private slots:
    void topAlignedStackInPositionOrder();
    void hidingOneMovesTheNextUp();
    void leftThenClientInsideBorder();
    void clientAreaFollowsParentResize();
    void formBoundsAreOuterGeometry();
    void screenCentreUsesTheWorkArea();
};

void TestAlign::topAlignedStackInPositionOrder()
{
    TCustomControl panel(nullptr);
    panel.resize(256, 216);
    // The border leaves 256 - 2 * 8 = 240 pixels of width, which is what the children already
    // have.
    panel.SetBorderWidth(8);
    // Created out of order: the stored positions decide the stacking.
    TCustomControl *third = Child(&panel, 8, 104, 240, 72);
    TCustomControl *first = Child(&panel, 8, 8, 240, 24);
    TCustomControl *second = Child(&panel, 8, 32, 240, 24);
    // Neither the order of creation nor that of these calls matches the expected stack; just the
    // tops 8, 32 and 104 do.
    for (TCustomControl *c : {third, first, second})
        c->SetAlign(TAlign::alTop);
    QCOMPARE(first->BoundsRect(), QRect(8, 8, 240, 24));
    QCOMPARE(second->BoundsRect(), QRect(8, 32, 240, 24));
    // The gap closes: 8 + 24 + 24 = 56, where the stored top was 104.
    QCOMPARE(third->BoundsRect(), QRect(8, 56, 240, 72));
}

void TestAlign::hidingOneMovesTheNextUp()
{
    TCustomControl panel(nullptr);
    panel.resize(256, 216);
    panel.SetBorderWidth(8);
    TCustomControl *top = Child(&panel, 8, 8, 240, 24);
    TCustomControl *middle = Child(&panel, 8, 32, 240, 72);
    TCustomControl *bottom = Child(&panel, 8, 104, 240, 24);
    for (TCustomControl *c : {top, middle, bottom})
        c->SetAlign(TAlign::alTop);
    middle->SetVisible(false);
    // The hidden control gives up its 72 pixels: 104 - 72 = 32.
    QCOMPARE(bottom->Top(), 32);
    // The bottom control now sits at 32, where middle was, yet middle has to come back above it
    // and not below.
    middle->SetVisible(true);
    QCOMPARE(bottom->Top(), 104);
}

void TestAlign::leftThenClientInsideBorder()
{
    TCustomControl strip(nullptr);
    strip.resize(256, 40);
    strip.SetBorderWidth(8);
    TCustomControl *spacer = Child(&strip, 8, 8, 8, 24);
    spacer->SetAlign(TAlign::alLeft);
    // Placed at 0, left of the spacer's 8, so it goes first although the spacer was aligned
    // earlier.
    TCustomControl *close = Child(&strip, 0, 8, 73, 24);
    TCustomControl *dump = Child(&strip, 88, 8, 153, 24);
    close->SetAlign(TAlign::alLeft);
    dump->SetAlign(TAlign::alClient);
    QCOMPARE(close->BoundsRect(), QRect(8, 8, 73, 24));
    QCOMPARE(spacer->BoundsRect(), QRect(81, 8, 8, 24));
    // Starts after both, 8 + 73 + 8 = 89, and ends at the border: 256 - 8 - 89 = 159 wide, 40 - 16
    // = 24 high.
    QCOMPARE(dump->BoundsRect(), QRect(89, 8, 159, 24));
}

void TestAlign::clientAreaFollowsParentResize()
{
    TCustomControl panel(nullptr);
    panel.resize(100, 100);
    TCustomControl *bottom = Child(&panel, 0, 0, 100, 20);
    bottom->SetAlign(TAlign::alBottom);
    TCustomControl *rest = Child(&panel, 0, 0, 10, 10);
    rest->SetAlign(TAlign::alClient);
    panel.SetBounds(0, 0, 200, 150);
    // The bottom strip keeps its height of 20 and takes the new width; the client control gets the
    // remaining 130 rows.
    QCOMPARE(bottom->BoundsRect(), QRect(0, 130, 200, 20));
    QCOMPARE(rest->BoundsRect(), QRect(0, 0, 200, 130));
}

void TestAlign::formBoundsAreOuterGeometry()
{
    TForm form(nullptr);
    form.SetBounds(304, 80, 448, 427);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect frame = form.frameGeometry();
    QCOMPARE(form.BoundsRect(), frame);
    // A second move, now that the window is on screen, must still take the size as the outer one.
    form.SetBounds(10, 20, 448, 427);
    QCOMPARE(form.Width(), 448);
    QCOMPARE(form.Height(), 427);
    QVERIFY(form.ClientWidth() <= form.Width());
}

void TestAlign::screenCentreUsesTheWorkArea()
{
    // Declared before the form, so that it outlives it.
    FakeScreen screen(QRect(0, 0, 1000, 700));
    TForm form(nullptr);
    form.Position = TPosition::poScreenCenter;
    form.SetBounds(304, 80, 448, 427);
    form.Show();
    QCOMPARE(form.Width(), 448); // frame included
    QCOMPARE(form.Height(), 427);
    // 276 and, rounded down, 136: the position given to SetBounds is dropped, its size is kept.
    QCOMPARE(form.Left(), (1000 - 448) / 2);
    QCOMPARE(form.Top(), (700 - 427) / 2);
}

TOOLKIT_TEST_MAIN(TestAlign)
#include "tst_align.moc"

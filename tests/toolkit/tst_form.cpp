// SPDX-License-Identifier: MIT
#include "application.h"
#include "button.h"
#include "customcontrol.h"
#include "fakescreen.h"
#include "form.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"
#include "windowframe.h"

#include <QPointer>
#include <QWindow>

#include <stdexcept>

namespace {
// Drives TForm through its properties and through window-system actions, then checks the resulting
// bounds, flags, events and visibility. Sizes come in two kinds: the client area, which holds the
// controls, and the outer size, which adds the frame; the sizing tests turn on which was asked for
// last. Where a main form, known frames or the program's end matter, a TApplication is made before
// the forms, and the first form created through it acts as the main form. Functions ending in
// _data fill a table, and Qt Test runs their namesake once per row.
char kName[] = "program";
// The null ends the list as C requires of argv; the tests pass argc = 1, which counts the name but
// not the null. kName is an array because a string literal does not convert to char *.
char *kArgv[] = {kName, nullptr};

// The form is both constructor argument and parent. Bounds are relative to the form's client area,
// and callers never delete the result.
template <class Control>
Control *Place(TForm *form, QRect bounds)
{
    auto *control = new Control(form);
    control->SetParent(form);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return control;
}

// Records the activation messages a form's message handler receives.
class ActivationForm : public TForm
{
public:
    using TForm::TForm;
    // WParam of each WM_ACTIVATE in order of arrival, so a repeated message shows up as an extra
    // entry.
    QList<intptr_t> activations;
    QStringList mouse;
    // The two recorded messages are answered with true and do not reach TForm's handler; the
    // activation test still expects OnActivate and OnDeactivate to run. Other messages must go on
    // to the base class for the form to work as usual.
    bool MessageReceived(TMessageEvent &message) override
    {
        if (message.Msg() == WM_ACTIVATE)
            activations << message.WParam();
        else if (message.Msg() == CM_MOUSELEAVE)
            mouse << QStringLiteral("leave %1").arg(message.WParam());
        else
            return TForm::MessageReceived(message);
        return true;
    }
};
} // namespace

class TestForm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void clientSizeIsExactBeforeShowing();
    void outerSizeHoldsOnceFramed();
    void frameOfEarlierWindowsCountsBeforeShowing();
    void fitMovesControlsToTheOrigin();
    void anchorsFollowTheClientArea();
    void constraintsLimitTheOuterSize();
    void positions_data();
    void positions();
    void defaultPositionIsLeftToTheWindowManager();
    void clientAlignedFormFillsTheWorkArea();
    void styleFlags();
    void secondaryWindowsBelongToTheMainForm_data();
    void secondaryWindowsBelongToTheMainForm();
    void shownAgainWhereAndAsItWasLeft_data();
    void shownAgainWhereAndAsItWasLeft();
    void laterFrameNewsKeepsTheUsersPlace();
    void activationReachesHandlerAndEvents();
    void mouseLeavingTheFormIsNotified();
    void closeActions_data();
    void closeActions();
    void hiddenByClosingKeepsItsWindow_data();
    void hiddenByClosingKeepsItsWindow();
    void throwingHandlersAreReported_data();
    void throwingHandlersAreReported();
};

void TestForm::clientSizeIsExactBeforeShowing()
{
    TForm form(nullptr);
    form.SetClientWidth(305);
    form.SetClientHeight(130);
    QCOMPARE(form.ClientWidth(), 305);
    QCOMPARE(form.ClientHeight(), 130);
    // Reads the size back and adds to it, 130 + 8 = 138, so an error in the getter would build up
    // here.
    form.SetClientHeight(form.ClientHeight() + 8);
    QCOMPARE(form.ClientHeight(), 138);
    // Setting the outer size to what it is, or limits from it, asks for
    // nothing new: the client size still counts once the frame is known
    // (here no window has been framed before, so the frame is unknown).
    form.SetBounds(form.Left(), form.Top(), std::max(194, form.Width()), std::max(122, form.Height()));
    // The order is minimum width, minimum height, maximum width, maximum height, and 0 means no
    // limit. Both minimums equal the present size, so nothing has to change.
    form.SetConstraints({form.Width(), form.Height(), 0, 0});
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The client size was asked for, so the frame adds to the outer size.
    QCOMPARE(form.ClientWidth(), 305);
    QCOMPARE(form.ClientHeight(), 138);
    // frameGeometry() less geometry() is the left and right frame together, which must come on top
    // of the 305 asked for.
    QCOMPARE(form.Width(), 305 + form.frameGeometry().width() - form.geometry().width());
}

// The reverse of the client-size case: the outer size was asked for, so it stays at 448 x 427 and
// the client area gives up the room for the frame.
void TestForm::outerSizeHoldsOnceFramed()
{
    TForm form(nullptr);
    form.SetBounds(304, 80, 448, 427);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.BoundsRect(), QRect(304, 80, 448, 427));
    QVERIFY(form.ClientWidth() < 448); // the offscreen frame takes its share
    form.SetBounds(10, 20, 300, 200);
    QCOMPARE(form.BoundsRect(), QRect(10, 20, 300, 200));
}

void TestForm::frameOfEarlierWindowsCountsBeforeShowing()
{
    int argc = 1;
    TApplication app(argc, kArgv); // it keeps what is known of frames
    TForm first(nullptr);
    first.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    const int frameWidth = first.Width() - first.ClientWidth();
    // With a zero frame the width check on the popup would pass whether or not the frame was
    // counted.
    QVERIFY(frameWidth > 0);
    // A popup is sized to its panel, then held to a minimum outer size, all
    // before it is shown: the client size must survive that.
    TForm popup(nullptr);
    popup.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    popup.SetClientWidth(242);
    popup.SetClientHeight(118);
    QCOMPARE(popup.Width(), 242 + frameWidth);
    // The frame has to be in Height() already. Without it max(122, 118) would give 122 and the
    // client height would grow by 4.
    popup.SetBounds(0, 0, std::max(194, popup.Width()), std::max(122, popup.Height()));
    QCOMPARE(QSize(popup.ClientWidth(), popup.ClientHeight()), QSize(242, 118));
    popup.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QCOMPARE(QSize(popup.ClientWidth(), popup.ClientHeight()), QSize(242, 118));
}

// The visible controls span 8 to 313 across and 8 to 130 down. Moving them by -8, -8 puts their
// common corner at the origin and leaves a client area of 305 x 122.
void TestForm::fitMovesControlsToTheOrigin()
{
    TForm form(nullptr);
    TCustomControl *memo = Place<TCustomControl>(&form, {8, 8, 305, 89});
    TCustomControl *button = Place<TCustomControl>(&form, {165, 105, 73, 25});
    TCustomControl *hidden = Place<TCustomControl>(&form, {400, 400, 10, 10});
    // Were it counted, the client area would have to reach 402 in both directions; hidden controls
    // neither widen the fit nor move.
    hidden->SetVisible(false);
    form.FitToControls();
    QCOMPARE(memo->BoundsRect(), QRect(0, 0, 305, 89));
    QCOMPARE(button->BoundsRect(), QRect(157, 97, 73, 25));
    QCOMPARE(hidden->BoundsRect(), QRect(400, 400, 10, 10));
    QCOMPARE(QSize(form.ClientWidth(), form.ClientHeight()), QSize(305, 122));
}

void TestForm::anchorsFollowTheClientArea()
{
    TForm form(nullptr);
    form.SetClientWidth(305);
    form.SetClientHeight(138);
    TCustomControl *rich = Place<TCustomControl>(&form, {0, 24, 305, 73});
    // Anchored on all four sides, it stretches by the client area's growth: 305 to 390 is 85
    // wider, 138 to 177 is 39 higher, so 305 x 73 becomes 390 x 112.
    rich->SetAnchors(akLeft | akTop | akRight | akBottom);
    TCustomControl *start = Place<TCustomControl>(&form, {66, 105, 173, 25});
    // With neither left nor right anchored it stays centred: (305 - 173) / 2 = 66 before, (390 -
    // 173) / 2 = 108 after, rounded down. The bottom anchor moves its top from 105 to 144.
    start->SetAnchors(akBottom);
    TCustomControl *corner = Place<TCustomControl>(&form, {241, 105, 58, 25});
    // Keeps its size and its distance from the right and bottom edges: 241 + 85 = 326 and 105 + 39
    // = 144.
    corner->SetAnchors(akRight | akBottom);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SetClientWidth(390);
    form.SetClientHeight(177);
    QCOMPARE(rich->BoundsRect(), QRect(0, 24, 390, 112));
    QCOMPARE(start->BoundsRect(), QRect(108, 144, 173, 25));
    QCOMPARE(corner->BoundsRect(), QRect(326, 144, 58, 25));
    // Growing by hand (as the user does) moves them just the same.
    form.resize(form.width() + 10, form.height());
    QCOMPARE(corner->Left(), 336);
    // A stretched control keeps to its own size limits.
    rich->SetConstraints({0, 0, 400, 0});
    // Its anchors alone would make it 500 wide; the maximum of 400 wins.
    form.SetClientWidth(500);
    QCOMPARE(rich->Width(), 400);
}

void TestForm::constraintsLimitTheOuterSize()
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 250, 200);
    form.SetConstraints({250, 200, 0, 0});
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Below the minimum in both directions, so the form stops at 250 x 200 instead of taking 100 x
    // 100.
    form.SetBounds(0, 0, 100, 100);
    QCOMPARE(form.Width(), 250);
    QCOMPARE(form.Height(), 200);
    form.SetBounds(0, 0, 400, 300);
    QCOMPARE(form.Width(), 400);
    // The user cannot shrink it below the limit either.
    QCOMPARE(form.minimumWidth() + form.frameGeometry().width() - form.geometry().width(), 250);
    // A maximum holds while it is set, and no longer once it is lifted.
    form.SetConstraints({0, 0, 300, 250});
    // The form was 400 x 300, so setting a smaller maximum must shrink it at once, without another
    // SetBounds.
    QCOMPARE(form.BoundsRect().size(), QSize(300, 250));
    form.SetConstraints({});
    form.SetBounds(0, 0, 500, 400);
    QCOMPARE(form.BoundsRect().size(), QSize(500, 400));
}

void TestForm::positions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("designed") << int(TPosition::poDesigned) << QPoint(30, 40);
    // Works out to (350, 250). The row below gives (200, 150), measured from the main form's own
    // corner at (100, 50).
    QTest::newRow("screen centre") << int(TPosition::poScreenCenter) << QPoint((1000 - 300) / 2, (700 - 200) / 2);
    QTest::newRow("main form centre") << int(TPosition::poMainFormCenter) << QPoint(100 + (500 - 300) / 2, 50 + (400 - 200) / 2);
}

void TestForm::positions()
{
    QFETCH(int, position);
    QFETCH(QPoint, expected);
    // The expected points are computed from this 1000 x 700 screen, so the results do not depend
    // on the real one.
    FakeScreen screen(QRect(0, 0, 1000, 700));
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *main = app.CreateForm<TForm>();
    main->SetBounds(100, 50, 500, 400);
    main->Show();
    TForm *form = app.CreateForm<TForm>();
    form->Position = TPosition(position);
    // The corner (30, 40) must survive only in the designed row; the centring rows keep just the
    // 300 x 200 size and replace the place when the form is shown.
    form->SetBounds(30, 40, 300, 200);
    form->Show();
    QCOMPARE(form->BoundsRect(), QRect(expected, QSize(300, 200)));
}

void TestForm::defaultPositionIsLeftToTheWindowManager()
{
    TForm form(nullptr);
    form.Position = TPosition::poDefaultPosOnly;
    form.SetBounds(30, 40, 300, 200);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window was given its size but no place of the program's choosing.
    QVERIFY(!form.testAttribute(Qt::WA_Moved));
    QCOMPARE(form.BoundsRect().size(), QSize(300, 200));
    // A place the program sets later holds.
    form.SetBounds(50, 60, 300, 200);
    QCOMPARE(form.BoundsRect(), QRect(50, 60, 300, 200));
}

void TestForm::clientAlignedFormFillsTheWorkArea()
{
    // The second rectangle is the work area, 40 pixels shorter than the screen, so filling the
    // screen by mistake would give 700 and not 660.
    FakeScreen screen(QRect(0, 0, 1000, 700), QRect(0, 0, 1000, 660));
    TForm form(nullptr);
    form.SetBounds(272, 212, 873, 653);
    form.SetAlign(TAlign::alClient);
    form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Leaving the maximized state would normally bring back the 873 x 653 bounds; alignment to the
    // client area must override them. The change may come later through the event loop, hence the
    // retry.
    form.showNormal();
    QTRY_COMPARE(form.BoundsRect(), QRect(0, 0, 1000, 660));
}

void TestForm::styleFlags()
{
    TForm form(nullptr);
    form.SetFormStyle(TFormStyle::fsStayOnTop);
    form.SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    // Window types share bits in Qt, and Qt::Tool includes those of Qt::Dialog, so the type is
    // masked out and compared whole instead of tested like a hint.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    form.SetFormStyle(TFormStyle::fsNormal);
    QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestForm::secondaryWindowsBelongToTheMainForm_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("type");
    // Staying on top must not alter the window type: only the border style decides between
    // Qt::Tool and Qt::Dialog.
    QTest::newRow("tool window on top") << int(TFormBorderStyle::bsSizeToolWin) << int(TFormStyle::fsStayOnTop)
                                        << int(Qt::Tool);
    QTest::newRow("sizeable on top") << int(TFormBorderStyle::bsSizeable) << int(TFormStyle::fsStayOnTop)
                                     << int(Qt::Dialog);
    QTest::newRow("sizeable") << int(TFormBorderStyle::bsSizeable) << int(TFormStyle::fsNormal) << int(Qt::Dialog);
}

void TestForm::secondaryWindowsBelongToTheMainForm()
{
    QFETCH(int, border);
    QFETCH(int, style);
    QFETCH(int, type);
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *main = app.CreateForm<TForm>();
    // The main form is on top too, which lets the end of the test show that only it carries the
    // hint.
    main->SetFormStyle(TFormStyle::fsStayOnTop);
    main->Show();
    TForm *form = app.CreateForm<TForm>();
    form->SetBorderStyle(TFormBorderStyle(border));
    form->SetFormStyle(TFormStyle(style));
    // Closing drops the native window; the next one belongs to the main form too.
    for (int shown = 0; shown < 2; ++shown) {
        form->Show();
        QVERIFY(form->windowHandle());
        // Transient parents live on the native QWindow, not the widget, so both handles must exist
        // and the link must be right after each Show().
        QCOMPARE(form->windowHandle()->transientParent(), main->windowHandle());
        QCOMPARE(int(form->windowFlags() & Qt::WindowType_Mask), type);
        // Above the main window, not above every other program.
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        form->Close();
    }
    // The main form itself has nothing to belong to; on top means on top.
    QVERIFY(!main->windowHandle()->transientParent());
    QVERIFY(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestForm::shownAgainWhereAndAsItWasLeft_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("close");
    // Four positions, each left once by closing and once by hiding, give eight rows.
    const std::pair<const char *, TPosition> positions[] = {{"designed", TPosition::poDesigned},
                                                            {"screen centre", TPosition::poScreenCenter},
                                                            {"main form centre", TPosition::poMainFormCenter},
                                                            {"default", TPosition::poDefaultPosOnly}};
    for (const auto &[name, position] : positions) {
        QTest::addRow("%s, closed", name) << int(position) << true;
        QTest::addRow("%s, hidden", name) << int(position) << false;
    }
}

// Position may place the form only at its first showing. If it were applied again, a
// screen-centred form would jump back to the middle and lose the user's move.
void TestForm::shownAgainWhereAndAsItWasLeft()
{
    QFETCH(int, position);
    QFETCH(bool, close);
    FakeScreen screen(QRect(0, 0, 1000, 700));
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *main = app.CreateForm<TForm>();
    main->SetBounds(100, 50, 500, 400);
    main->Show();
    TForm *form = app.CreateForm<TForm>();
    form->Position = TPosition(position);
    form->SetClientWidth(250);
    form->SetClientHeight(150);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Moved and enlarged by the user, through the window system.
    const QRect left = form->BoundsRect().translated(37, 23).adjusted(0, 0, 40, 30);
    // setFramePosition() takes the frame's corner, as BoundsRect() does, while resize() takes the
    // client size. Neither goes through SetBounds(), so the form has to learn of both from the
    // window system.
    form->windowHandle()->setFramePosition(left.topLeft());
    form->resize(form->size() + QSize(40, 30));
    QTRY_COMPARE(form->BoundsRect(), left);
    if (close)
        form->Close();
    else
        form->Hide();
    QVERIFY(!form->isVisible());
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->BoundsRect(), left);
    // The client size asked for plus the user's change: 250 + 40 and 150 + 30.
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), QSize(290, 180));
}

void TestForm::laterFrameNewsKeepsTheUsersPlace()
{
    int argc = 1;
    // Declared before the form and so destroyed after it; it also holds the frame record used
    // below.
    TApplication app(argc, kArgv);
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.windowHandle()->setFramePosition(QPoint(150, 170));
    form.resize(form.size() + QSize(20, 10));
    // Waits until the user's change has arrived, 300 + 20 by 200 + 10, since the client rectangle
    // taken next is the reference for the final checks.
    QTRY_COMPARE(form.BoundsRect(), QRect(150, 170, 320, 210));
    // A framed window re-framed later (a new theme, a restore): the user's
    // place and size stand, only the frame counts anew.
    const QRect client = form.geometry();
    // Left, top, right, bottom: the outer bounds must start 4 to the left of and 24 above the
    // client area and be 8 wider and 28 higher.
    const QMargins frame(4, 24, 4, 4);
    app.Frames()->Announce(&form, frame); // as the window manager would
    QCOMPARE(form.geometry(), client);
    QCOMPARE(form.BoundsRect(), client.marginsAdded(frame));
}

void TestForm::activationReachesHandlerAndEvents()
{
    ActivationForm form(nullptr);
    QStringList events;
    // A wrong sender would record "?" and fail the comparison of the whole list.
    form.OnActivate = [&](TComponent *sender) { events << (sender == &form ? "activate" : "?"); };
    form.OnDeactivate = [&](TComponent *) { events << "deactivate"; };
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Showing a second form takes the activation away from the first, which gives the WA_INACTIVE
    // message and the deactivate event.
    TForm other(nullptr);
    other.Show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(form.activations, (QList<intptr_t>{WA_ACTIVE, WA_INACTIVE}));
    QCOMPARE(events, (QStringList{"activate", "deactivate"}));
}

void TestForm::mouseLeavingTheFormIsNotified()
{
    ActivationForm form(nullptr);
    form.Show();
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers before it returns and does not take ownership, so the event can live on
    // the stack and no real pointer or waiting is needed. The trailing 0 in the expected text is
    // the message's WParam.
    QCoreApplication::sendEvent(&form, &leave);
    QCOMPARE(form.mouse, QStringList{"leave 0"});
}

void TestForm::closeActions_data()
{
    // "visible" is checked straight after Close(), "exists" once the event loop has had time to
    // delete the form.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("exists");
    QTest::newRow("hide") << int(TCloseAction::caHide) << false << true;
    QTest::newRow("none") << int(TCloseAction::caNone) << true << true;
    QTest::newRow("free") << int(TCloseAction::caFree) << false << false;
}

void TestForm::closeActions()
{
    QFETCH(int, action);
    QFETCH(bool, visible);
    QFETCH(bool, exists);
    // QPointer turns null when the form is destroyed, which is how the test tells freed from
    // merely hidden.
    QPointer<TForm> form = new TForm(nullptr);
    int closes = 0;
    // The handler answers through its reference parameter; what it leaves there decides what
    // closing does.
    form->OnClose = [&](TComponent *, TCloseAction &a) {
        ++closes;
        a = TCloseAction(action);
    };
    form->Show();
    form->Close();
    QCOMPARE(closes, 1);
    // Read in the caFree row as well, so the form must outlive Close() and be deleted later; the
    // retry below runs the event loop until that happens.
    QCOMPARE(form->isVisible(), visible);
    QTRY_COMPARE(!form.isNull(), exists);
    // Cleans up the rows where the form survives; in the caFree row the pointer is null and delete
    // does nothing.
    delete form.data();
}

// A form of the main form's that closes by hiding keeps its native window
// (shown again, it is mapped, not made and framed anew), takes no keys once
// hidden, though the window system may still send them there for a moment,
// and gives the focus back to the main form; the main form's own close
// still ends the program.
void TestForm::hiddenByClosingKeepsItsWindow_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close()") << false;
    QTest::newRow("the window's close box") << true;
}

void TestForm::hiddenByClosingKeepsItsWindow()
{
    QFETCH(bool, closeBox);
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *main = app.CreateForm<TForm>();
    TForm *second = app.CreateForm<TForm>();
    TButton *button = Place<TButton>(second, {0, 0, 50, 20});
    int clicks = 0;
    button->OnClick = [&](TComponent *) { ++clicks; };
    main->Show();
    QVERIFY(QTest::qWaitForWindowActive(main));
    second->Show();
    second->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), second->windowHandle());
    // With the focus on the button a Space would click it, so the count staying at 0 means the
    // hidden form took no key.
    button->setFocus();
    // Kept to compare by address after the second Show().
    QWindow *native = second->windowHandle();

    // Closing the QWindow enters from the window system's side, Close() from the program's; both
    // must end the same way.
    if (closeBox)
        native->close();
    else
        second->Close();
    QVERIFY(!second->isVisible());
    // A QWindow can outlast its platform window, so handle() is checked too.
    QVERIFY(second->windowHandle() && second->windowHandle()->handle());
    // The focus may still be on the hidden window, already on the main form, or nowhere; the key
    // goes to whichever window has it.
    if (QWindow *stillFocused = QGuiApplication::focusWindow())
        QTest::keyClick(stillFocused, Qt::Key_Space);
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());

    second->Show();
    QCOMPARE(second->windowHandle(), native);
    QVERIFY(second->isVisible());

    // Closing the second form must not have ended the program; only the main form's Close() below
    // may.
    QVERIFY(!app.Terminated());
    main->Close();
    QVERIFY(!main->isVisible());
    QVERIFY(app.Terminated());
}

void TestForm::throwingHandlersAreReported_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("visibleAfter");
    QTest::newRow("activation") << "activate" << true;
    // The handler picks caHide before it throws, so a window that stays visible shows that the
    // choice is dropped when the handler fails.
    QTest::newRow("close: the window stays") << "close" << true;
    QTest::newRow("message") << "message" << true;
    QTest::newRow("click") << "click" << true;
}

void TestForm::throwingHandlersAreReported()
{
    QFETCH(QString, where);
    QFETCH(bool, visibleAfter);
    int argc = 1;
    TApplication app(argc, kArgv);
    ScriptedBoxes boxes;
    TForm *form = app.CreateForm<TForm>();
    // Fits OnActivate and OnClick, which take only the sender; OnClose has a second parameter and
    // needs its own lambda.
    auto fail = [](TComponent *) { throw std::runtime_error("Handler failed"); };
    TButton *button = Place<TButton>(form, {0, 0, 50, 20});
    if (where == "activate")
        form->OnActivate = fail;
    else if (where == "close")
        form->OnClose = [](TComponent *, TCloseAction &action) {
            action = TCloseAction::caHide;
            throw std::runtime_error("Handler failed");
        };
    else if (where == "click")
        button->OnClick = fail;
    form->Show();
    // Needed above all in the activation row, where the handler throws as the form becomes active.
    QVERIFY(QTest::qWaitForWindowActive(form));
    if (where == "close")
        form->Close();
    else if (where == "click")
        button->click();
    if (where == "message") {
        // A control whose message handler throws.
        struct Failing : TCustomControl
        {
            using TCustomControl::TCustomControl;
            bool MessageReceived(TMessageEvent &message) override
            {
                // Only this one message throws. The rest pass to the base class, so creating and
                // placing the control works normally.
                if (message.Msg() == WM_USER + 1)
                    throw std::runtime_error("Handler failed");
                return TCustomControl::MessageReceived(message);
            }
        };
        auto *failing = Place<Failing>(form, {0, 30, 10, 10});
        // The exception must not come out of SendMessage(); it has to end in a message box, as
        // with the events.
        SendMessage(failing, WM_USER + 1);
    }
    // A failed QCOMPARE returns from the test, so asked[0] is not read from an empty list.
    QCOMPARE(boxes.asked.size(), 1);
    // The box shows the exception's text with a full stop added.
    QCOMPARE(boxes.asked[0].text, QStringLiteral("Handler failed."));
    QCOMPARE(form->isVisible(), visibleAfter);
}

// The moc output is included after the class because Q_OBJECT is used in a .cpp file, where moc's
// code needs the full class definition.
TOOLKIT_TEST_MAIN(TestForm)
#include "tst_form.moc"

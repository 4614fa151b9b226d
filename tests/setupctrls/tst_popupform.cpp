// SPDX-License-Identifier: MIT
#include "popupform.h"

#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "fakescreen.h"
#include "mainmenu.h"
#include "memo.h"
#include "menuitem.h"
#include "messages.h"
#include "popuplayout.h"
#include "radiopanel.h"
#include "statusbar.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QWindow>

namespace {
// Tests the popup windows that open from highlight circles on a board image. A Guide sets up the
// application, the main window and a fake screen and cursor; tests add panels and circles to it,
// then drive them with mouse messages, clicks and menu entries. Opening a popup stores it in the
// Popup field of the circle that owns it, and from there the checks reach its controls and the
// state of the circles sharing its title. The messages do not move the cursor, so a test that
// depends on where the pointer went sets the fake cursor before sending them. The geometry is
// first tested alone through PopupLayout, without any window.
char kName[] = "tst_popupform";
// A null pointer ends the array, as is usual for argv, and argc below does not count it. The name
// is a writable array because a string literal does not convert to char *.
char *kArgv[] = {kName, nullptr};

// The setup guide in small: a main window whose board image, stored at
// 142, 2, has centred itself to 212, 84, on a screen of the given size.
// Popups look for each other among the application's forms, so there is an
// application object.
struct Guide
{
    // Members are constructed in the order declared and destroyed in reverse: argc has its value
    // before the application takes it, and the form goes before the application does.
    int argc = 1;
    TApplication app{argc, kArgv};
    FakeScreen screen;
    FakeCursor cursor{QPoint(5, 5)}; // away from every popup
    TForm form{nullptr};
    // The form is passed as the owner, as it is for the panels and circles below, so the tests
    // delete none of them.
    TBoardImage *image = new TBoardImage(&form);

    // Expected positions in the tests rest on this exact geometry, so a wrong start ends the
    // process with qFatal instead of letting later comparisons fail for an unrelated reason.
    explicit Guide(QSize screenSize = QSize(1280, 1024)) : screen(QRect(QPoint(0, 0), screenSize))
    {
        form.SetCaption(QStringLiteral("Setup"));
        image->SetParent(&form);
        image->SetAutoSize(false); // the photograph's size, without a photograph
        image->SetBounds(142, 2, 600, 549);
        // (1024 - 600) / 2 = 212 and (717 - 549) / 2 = 84.
        form.SetBounds(0, 0, 1024, 717);
        form.Show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("window not exposed");
        image->Repaint();
        // Left and Top move with the centring while DesignLeft keeps the stored 142. The shift,
        // 212 - 142 = 70 across and 84 - 2 = 82 down, is what the popup positions expected below
        // add to a panel's stored position.
        if (image->Left() != 212 || image->Top() != 84 || image->DesignLeft() != 142)
            qFatal("the board image did not centre itself: %d %d %d %d", image->Left(), image->Top(), image->Width(), form.Width());
    }
    // The panel starts as a child of the main form at its stored place. Opening a popup later
    // changes its parent, but not its owner.
    TRadioPanel *Panel(const QString &name, QRect stored, QStringList lines = {})
    {
        auto *panel = new TRadioPanel(&form);
        panel->SetName(name);
        panel->SetParent(&form);
        panel->SetBounds(stored.x(), stored.y(), stored.width(), stored.height());
        panel->SetLines(lines);
        return panel;
    }
    // Circles given the same title act as one group with a single popup, so tests pass one title
    // twice to get an owner and a member.
    TBoardHighlight *Circle(const QString &name, const QString &title, TRadioPanel *panel = nullptr,
                            THighlightType type = THighlightType::htOptions, TControl *parent = nullptr)
    {
        auto *circle = new TBoardHighlight(&form);
        circle->SetName(name);
        circle->SetParent(parent ? parent : image);
        // The circle is already among the image's controls when they are counted, unless another
        // parent was given. The first therefore lands at 10 + 70 * 1 = 80 and the second at 150,
        // with 5 pixels between circles 65 wide, so they never overlap.
        circle->SetBounds(10 + 70 * int(image->Controls().size()), 10, 65, 65);
        circle->SetTitle(title);
        circle->SetHighlightType(type);
        circle->SetRadioPanel(panel);
        return circle;
    }
    // Hidden popups count too, which lets a test tell a reused window from a second one.
    int PopupCount() const
    {
        int count = 0;
        for (const TForm *window : app.Forms())
            count += dynamic_cast<const TPopupForm *>(window) != nullptr;
        return count;
    }
};

// Delivers the message straight to the circle and returns when it has been handled, so the results
// can be checked at once. The fake cursor stays where it is.
void Enter(TBoardHighlight *circle)
{
    SendMessage(circle, CM_MOUSEENTER);
}

// What happens next depends on the fake cursor: inside the popup's bounds the popup counts as
// entered and the circle becomes pinned; elsewhere an unpinned popup closes.
void Leave(TBoardHighlight *circle)
{
    SendMessage(circle, CM_MOUSELEAVE);
}

// The client area leaves out the window frame, whose thickness the tests must not assume.
QSize ClientSize(const TControl *control)
{
    return QSize(control->ClientWidth(), control->ClientHeight());
}
} // namespace

// Qt Test runs the private slots in the order declared and feeds a test the rows of the slot with
// the same name plus _data. Tests that open windows build a Guide of their own for each row, so no
// popup survives into the next.
class TestPopupForm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void sizedToItsPanel_data();
    void sizedToItsPanel();
    void placedFromThePanelsStoredPosition_data();
    void placedFromThePanelsStoredPosition();
    void withoutPanel();
    void enlargingKeepsTheLayout();
    void hoveringShowsAHiddenPinnedPopupUnpinned();
    void oneWindowPerCaptionAndTag();
    void closing_data();
    void closing();
    void reopenedWhereAndAsItWasLeft_data();
    void reopenedWhereAndAsItWasLeft();
    void minimisedPopupComesBack_data();
    void minimisedPopupComesBack();
    void activationChangesTheGroupsLook();
    void leavingThePopup_data();
    void leavingThePopup();
    void menuEntryOpensPinsAndCloses();
    void previousAndNextWithoutMenuDoNothing();
    void previousAndNextStepThroughTheCategory_data();
    void previousAndNextStepThroughTheCategory();
};

void TestPopupForm::layout_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("memoHeight");
    QTest::addColumn<QRect>("status");
    QTest::addColumn<QRect>("previous");
    QTest::addColumn<QRect>("next");
    QTest::addColumn<QRect>("done");
    QTest::addColumn<QRect>("memo");
    // Worked from the bottom up: status bar at 246 - 19 = 227, buttons at 227 - 25 = 202, memo at
    // 202 - 6 - 58 = 138. Across: Done at 193 - 6 - 58 = 129, Next at (193 - 58) / 2 = 67 with the
    // half dropped, memo width 193 - 2 * 6 = 181.
    QTest::newRow("pull-up") << QSize(193, 246) << 58 << QRect(0, 227, 193, 19) << QRect(6, 202, 58, 25)
                             << QRect(67, 202, 58, 25) << QRect(129, 202, 58, 25) << QRect(6, 138, 181, 58);
    QTest::newRow("connector") << QSize(242, 118) << 58 << QRect(0, 99, 242, 19) << QRect(6, 74, 58, 25)
                               << QRect(92, 74, 58, 25) << QRect(178, 74, 58, 25) << QRect(6, 10, 230, 58);
    // A taller memo grows upwards from the buttons, 256 - 6 - 120 = 130, and leaves them where
    // they were.
    QTest::newRow("tall memo") << QSize(300, 300) << 120 << QRect(0, 281, 300, 19) << QRect(6, 256, 58, 25)
                               << QRect(121, 256, 58, 25) << QRect(236, 256, 58, 25) << QRect(6, 130, 288, 120);
    // Narrower than a button: the halving truncates toward zero.
    QTest::newRow("narrow") << QSize(51, 118) << 58 << QRect(0, 99, 51, 19) << QRect(6, 74, 58, 25)
                            << QRect(-3, 74, 58, 25) << QRect(-13, 74, 58, 25) << QRect(6, 10, 39, 58);
}

void TestPopupForm::layout()
{
    QFETCH(QSize, client);
    QFETCH(int, memoHeight);
    const TPopupLayout layout = PopupLayout(client.width(), client.height(), memoHeight);
    // QTEST compares with the current row's column of the given name, so these strings must match
    // those in layout_data.
    QTEST(layout.Status, "status");
    QTEST(layout.Previous, "previous");
    QTEST(layout.Next, "next");
    QTEST(layout.Done, "done");
    QTEST(layout.Memo, "memo");
}

void TestPopupForm::sizedToItsPanel_data()
{
    QTest::addColumn<QSize>("panelSize");
    QTest::addColumn<QSize>("client");
    // The client area takes the panel's width and adds 109 to its height: 1 pixel of gap, 58 of
    // memo, 6 of gap, 25 of buttons and 19 of status bar. So 137 becomes 246, and 9 becomes 118 in
    // the rows below.
    QTest::newRow("PullPanel") << QSize(193, 137) << QSize(193, 246);
    QTest::newRow("USBPanel") << QSize(242, 9) << QSize(242, 118);
    QTest::newRow("LEDPanel") << QSize(193, 9) << QSize(193, 118);
}

void TestPopupForm::sizedToItsPanel()
{
    QFETCH(QSize, panelSize);
    Guide guide;
    TRadioPanel *panel = guide.Panel(QStringLiteral("Panel"), QRect(QPoint(256, 248), panelSize),
                                     {QStringLiteral("Set the jumper."), QStringLiteral("Then restart.")});
    // These anchors are expected on the panel once it sits in the popup, where they let it widen
    // with the window.
    panel->SetFinalAnchors(akLeft | akTop | akRight);
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Pull-Up Configuration"), panel,
                                           THighlightType::htSettings);
    Enter(circle);

    TPopupForm *popup = circle->Popup;
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QTEST(ClientSize(popup), "client");
    // The caption is the title without its ampersand, which matters because popups are told apart
    // by caption and Tag.
    QCOMPARE(popup->Caption(), QStringLiteral("Pull-Up Configuration"));
    // The Tag follows the highlight type: 1 for htSettings, 0 for htOptions.
    QCOMPARE(popup->Tag, 1);
    QCOMPARE(popup->BorderStyle(), TFormBorderStyle::bsSizeToolWin);
    QCOMPARE(popup->FormStyle(), TFormStyle::fsStayOnTop);
    // The size at opening is also the smallest allowed, so the controls cannot be squeezed into
    // one another.
    QCOMPARE(popup->Constraints().MinWidth, popup->Width());
    QCOMPARE(popup->Constraints().MinHeight, popup->Height());

    // The panel moved in for good, at the top.
    QCOMPARE(panel->Parent(), popup);
    QCOMPARE(panel->Owner(), &guide.form);
    QCOMPARE(panel->BoundsRect(), QRect(QPoint(0, 0), panelSize));
    QVERIFY(panel->Visible() && panel->InPopup);
    QCOMPARE(panel->Anchors(), akLeft | akTop | akRight);
    // Opened without a key: the focus rests on the panel, where it shows
    // nothing (the keyboard's first control is tested with the guide).
    QCOMPARE(popup->focusWidget(), panel->Widget());

    TMemo *memo = popup->StatusMemo();
    QCOMPARE(memo->Name(), QStringLiteral("StatusMemo"));
    // Agrees with PopupLayout, which works from the bottom: for a panel 137 high both give 138.
    QCOMPARE(memo->Top(), panel->Top() + panel->Height() + 1);
    QCOMPARE(memo->Lines().ToList(), panel->Lines());
    QVERIFY(memo->ReadOnly());
    QCOMPARE(panel->PopupMemo, memo);
    QCOMPARE(popup->PopupStatus, popup->FindComponent(QStringLiteral("PopupStatus")));
    QCOMPARE(popup->PopupStatus->BoundsRect(), QRect(0, popup->ClientHeight() - 19, popup->ClientWidth(), 19));
}

void TestPopupForm::placedFromThePanelsStoredPosition_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("place"); // a coordinate of -1: touching the right or bottom edge
    // The stored position plus the image's shift of 70 and 82: 256 + 70 = 326 and 248 + 82 = 330.
    QTest::newRow("PullPanel") << QRect(256, 248, 193, 137) << QSize(1280, 1024) << QPoint(326, 330);
    QTest::newRow("USBPanel, -58 becomes 0") << QRect(-128, 320, 242, 9) << QSize(1280, 1024) << QPoint(0, 402);
    QTest::newRow("LEDPanel, -2 becomes 0") << QRect(-72, 96, 193, 9) << QSize(1280, 1024) << QPoint(0, 178);
    QTest::newRow("DataPanel") << QRect(744, 144, 242, 9) << QSize(1280, 1024) << QPoint(814, 226);
    // 744 + 70 = 814, and 814 + 242 = 1056 runs past a screen 1024 wide, so the popup is moved
    // left until it fits.
    QTest::newRow("DataPanel past the right edge") << QRect(744, 144, 242, 9) << QSize(1024, 768) << QPoint(-1, 226);
    // 700 + 82 = 782, and the client height of 246 alone would reach 1028 on a screen 1024 high.
    QTest::newRow("past the bottom edge") << QRect(256, 700, 193, 137) << QSize(1280, 1024) << QPoint(326, -1);
    // -200 + 82 = -118, which is raised to 0.
    QTest::newRow("above the screen") << QRect(256, -200, 193, 137) << QSize(1280, 1024) << QPoint(326, 0);
}

void TestPopupForm::placedFromThePanelsStoredPosition()
{
    QFETCH(QRect, stored);
    QFETCH(QSize, screen);
    QFETCH(QPoint, place);
    Guide guide(screen);
    TRadioPanel *panel = guide.Panel(QStringLiteral("Panel"), stored);
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Spot"), panel);
    Enter(circle);
    // The outer bounds, frame included. Their size depends on the platform's frame, which is why
    // the rows mark an edge with -1 instead of giving a number.
    const QRect bounds = circle->Popup->BoundsRect();
    QCOMPARE(bounds.left(), place.x() < 0 ? screen.width() - bounds.width() : place.x());
    QCOMPARE(bounds.top(), place.y() < 0 ? screen.height() - bounds.height() : place.y());
}

void TestPopupForm::withoutPanel()
{
    Guide guide;
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Bare"));
    Enter(circle);
    TPopupForm *popup = circle->Popup;
    // At the image's left edge, 38 pixels below it.
    QCOMPARE(popup->BoundsRect(), QRect(212, 84 + 549 + 38, 194, 141));
    QCOMPARE(popup->StatusMemo()->Lines().Count(), 0);
    QCOMPARE(popup->StatusMemo()->Height(), 58);
    // With no panel to rest on, the focus goes to the Done button.
    QCOMPARE(popup->focusWidget(), popup->DoneButton()->Widget());
}

void TestPopupForm::enlargingKeepsTheLayout()
{
    Guide guide;
    TRadioPanel *panel = guide.Panel(QStringLiteral("Panel"), QRect(256, 248, 193, 137));
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Pull"), panel);
    Enter(circle);
    TPopupForm *popup = circle->Popup;
    const QRect opened = popup->BoundsRect();
    const QSize client = ClientSize(popup);

    // An odd widening puts the centred button on a half pixel: (193 + 101 - 58) / 2 = 118, while
    // 67 plus half of 101 is 117.5. The check on Next therefore allows one pixel of difference.
    popup->SetBounds(opened.x(), opened.y(), opened.width() + 101, opened.height() + 40);
    const int cw = popup->ClientWidth();
    const int ch = popup->ClientHeight();
    QCOMPARE(QSize(cw, ch), client + QSize(101, 40));
    // The Memo rectangle is left out of the comparisons: PopupLayout keeps the memo's height and
    // would put it at 178, whereas the live memo keeps its top at 138 and grows from 58 to 98.
    const TPopupLayout expected = PopupLayout(cw, ch, panel->MemoHeight);
    QCOMPARE(popup->PopupStatus->BoundsRect(), expected.Status);
    QCOMPARE(popup->PreviousButton()->BoundsRect(), expected.Previous);
    QCOMPARE(popup->DoneButton()->BoundsRect(), expected.Done);
    // The memo grows both ways and stays 6 pixels clear of the window's sides and the buttons.
    QCOMPARE(popup->StatusMemo()->BoundsRect(), QRect(QPoint(6, 138), QPoint(cw - 7, expected.Done.top() - 7)));
    // Centred by proportion, so within a pixel of the exact middle.
    QVERIFY(qAbs(popup->NextButton()->Left() - expected.Next.left()) <= 1);
    QCOMPARE(popup->NextButton()->Top(), expected.Next.top());

    // Asks for less than the minimum size, which must give back the size at opening.
    popup->SetBounds(opened.x(), opened.y(), opened.width() - 30, opened.height() - 30);
    QCOMPARE(popup->BoundsRect().size(), opened.size());
    QCOMPARE(ClientSize(popup), client);
    QCOMPARE(popup->minimumSize(), client); // what the user's dragging is held to
}

void TestPopupForm::hoveringShowsAHiddenPinnedPopupUnpinned()
{
    Guide guide;
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Spot"),
                                           guide.Panel(QStringLiteral("Panel"), QRect(256, 248, 193, 137)));
    Enter(circle);
    // The click pins the popup; without it, the Leave that follows would close it, as the cursor
    // is outside.
    circle->Click();
    Leave(circle);
    QVERIFY(circle->Popup->isVisible() && circle->Pinned);
    circle->Popup->Close();
    QVERIFY(!circle->Popup->isVisible() && !circle->Lit());
    QVERIFY(circle->Pinned); // until the popup is shown again

    // Kept so that the next hover can be shown to reuse this window instead of making another.
    TPopupForm *popup = circle->Popup;
    Enter(circle);
    QCOMPARE(circle->Popup, popup);
    QVERIFY(popup->isVisible());
    QVERIFY(!circle->Pinned);
    Leave(circle);
    QVERIFY(!popup->isVisible());
    QCOMPARE(guide.PopupCount(), 1);
}

void TestPopupForm::oneWindowPerCaptionAndTag()
{
    Guide guide;
    // Not linked (their Titles differ), yet both captions read "Data".
    TBoardHighlight *first = guide.Circle(QStringLiteral("First"), QStringLiteral("&Data"));
    TBoardHighlight *second = guide.Circle(QStringLiteral("Second"), QStringLiteral("D&ata"));
    Enter(first);
    // A window with this caption and Tag exists already, so the second circle lights up but gets
    // no popup of its own.
    Enter(second);
    QVERIFY(first->Popup);
    QCOMPARE(second->Popup, nullptr);
    QVERIFY(second->Lit());
    // Another type is another Tag.
    TBoardHighlight *settings = guide.Circle(QStringLiteral("Settings"), QStringLiteral("&Data"), nullptr,
                                             THighlightType::htSettings);
    Enter(settings);
    QVERIFY(settings->Popup);
    // The main window has Tag 0 too: an options circle captioned like it opens nothing.
    TBoardHighlight *setup = guide.Circle(QStringLiteral("Setup"), QStringLiteral("Set&up"));
    Enter(setup);
    QCOMPARE(setup->Popup, nullptr);
    // Two popups for four circles: "Data" with Tag 0 and "Data" with Tag 1.
    QCOMPARE(guide.PopupCount(), 2);
}

void TestPopupForm::closing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Done") << false;
    QTest::newRow("close box") << true;
}

void TestPopupForm::closing()
{
    QFETCH(bool, closeBox);
    Guide guide;
    const QString title = QStringLiteral("&Digital Connector");
    TRadioPanel *panel = guide.Panel(QStringLiteral("DataPanel"), QRect(744, 144, 242, 9));
    TBoardHighlight *owner = guide.Circle(QStringLiteral("DataHighlight0"), title, panel);
    TBoardHighlight *member = guide.Circle(QStringLiteral("DataHighlight1"), title, panel);
    TBoardHighlight *other = guide.Circle(QStringLiteral("Other"), QStringLiteral("&Other"));
    Enter(owner);
    Enter(other);
    QCOMPARE(member->Popup, nullptr); // the group's popup is its first circle's
    TPopupForm *popup = owner->Popup;
    // Must come before Leave, which looks at the cursor to decide whether the pointer went into
    // the popup or away from it.
    guide.cursor.pos = popup->BoundsRect().center();
    Leave(owner); // straight into the popup
    QVERIFY(popup->Entered && owner->Pinned);

    if (closeBox)
        popup->close(); // what the window's close box does
    else
        popup->DoneButton()->Click();
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->Entered);
    QVERIFY(!owner->Lit() && !member->Lit());
    // Closing one group's popup must leave an unrelated popup and its circle alone.
    QVERIFY(other->Lit() && other->Popup->isVisible());
    QCOMPARE(owner->Popup, popup); // hidden, not freed
}

void TestPopupForm::reopenedWhereAndAsItWasLeft_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"Done", "close box", "Previous", "Next", "menu"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void TestPopupForm::reopenedWhereAndAsItWasLeft()
{
    QFETCH(QString, how);
    Guide guide;
    auto *menu = new TMainMenu(&guide.form);
    guide.image->Menu = menu;
    // Alone in its category: Previous and Next close it and open it again.
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Spot"),
                                           guide.Panel(QStringLiteral("Panel"), QRect(256, 248, 193, 137)));
    // The menu has to be attached before this paint, because painting is what fills it. Items(0)
    // is then the category and its own Items(0) the circle's entry.
    guide.image->Repaint(); // the menu entry
    TMenuItem *entry = menu->Items()->Items(0)->Items(0);
    circle->MenuEntryClick(entry);
    TPopupForm *popup = circle->Popup;
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Dragged aside and enlarged by the user.
    const QRect left = popup->BoundsRect().translated(-120, 75).adjusted(0, 0, 60, 40);
    // setFramePosition places the outer frame, matching BoundsRect, while resize sets the size
    // without the frame; adding 60 and 40 to the current size enlarges both alike.
    popup->windowHandle()->setFramePosition(left.topLeft());
    popup->resize(popup->size() + QSize(60, 40));
    // The window system may move and resize the window later, so this waits for the final bounds
    // before anything closes the popup.
    QTRY_COMPARE(popup->BoundsRect(), left);

    if (how == QLatin1String("Done")) {
        popup->DoneButton()->Click();
    } else if (how == QLatin1String("close box")) {
        popup->close();
    } else if (how == QLatin1String("Previous")) {
        popup->PreviousButton()->Click();
    } else if (how == QLatin1String("Next")) {
        popup->NextButton()->Click();
    } else {
        circle->MenuEntryClick(entry); // marked: closes
        QVERIFY(!popup->isVisible());
    }
    // Done, the close box and the menu leave the popup hidden, so the entry opens it again.
    // Previous and Next have already reopened it, and another click on the entry would close it.
    if (!popup->isVisible())
        circle->MenuEntryClick(entry);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->BoundsRect(), left);
    QCOMPARE(popup->StatusMemo()->Width(), 193 - 12 + 60); // laid out for the size it has
}

void TestPopupForm::minimisedPopupComesBack_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("pointing at the circle") << false;
    QTest::newRow("choosing its menu entry") << true;
}

// Choosing a marked entry normally closes the popup. A minimised popup still counts as open and
// its entry stays marked, yet choosing the entry must restore the window instead of closing it.
void TestPopupForm::minimisedPopupComesBack()
{
    QFETCH(bool, fromMenu);
    Guide guide;
    auto *menu = new TMainMenu(&guide.form);
    guide.image->Menu = menu;
    const QString title = QStringLiteral("&Digital Connector");
    TRadioPanel *panel = guide.Panel(QStringLiteral("DataPanel"), QRect(744, 144, 242, 9));
    TBoardHighlight *owner = guide.Circle(QStringLiteral("DataHighlight0"), title, panel);
    TBoardHighlight *member = guide.Circle(QStringLiteral("DataHighlight1"), title, panel);
    guide.image->Repaint();
    TMenuItem *entry = menu->Items()->Items(0)->Items(0);
    owner->MenuEntryClick(entry); // open and pinned
    TPopupForm *popup = owner->Popup;
    QVERIFY(entry->Checked());
    popup->showMinimized(); // the window manager's minimise button
    QTRY_VERIFY(popup->isMinimized());
    QVERIFY(member->Lit());

    // Through the circle that does not own the popup.
    if (fromMenu)
        member->MenuEntryClick(entry);
    else
        Enter(member);
    QTRY_VERIFY(!popup->isMinimized());
    QVERIFY(popup->isVisible());
    // Restoring is not a fresh opening: the mark, the pin and the group's light are all as they
    // were.
    QVERIFY(entry->Checked() && owner->Pinned && member->Lit());
}

void TestPopupForm::activationChangesTheGroupsLook()
{
    Guide guide;
    const QString title = QStringLiteral("&Digital Connector");
    TRadioPanel *panel = guide.Panel(QStringLiteral("DataPanel"), QRect(744, 144, 242, 9));
    QStringList activations;
    panel->OnActivate = [&](TComponent *sender) { activations << QStringLiteral("on ") + sender->ClassName(); };
    panel->OnDeactivate = [&](TComponent *sender) { activations << QStringLiteral("off ") + sender->ClassName(); };
    TBoardHighlight *owner = guide.Circle(QStringLiteral("DataHighlight0"), title, panel);
    TBoardHighlight *member = guide.Circle(QStringLiteral("DataHighlight1"), title, panel);
    guide.image->Repaint(); // prepares the looks
    // Reads one pixel of the painted image, 4 pixels in from the circle's left edge and halfway
    // down its 65 rows. The next helper reads the same spot in a stored look, so the two can be
    // compared.
    const auto shown = [&](const TBoardHighlight *circle) {
        return guide.image->Widget()->grab().toImage().pixel(circle->Left() + 4, circle->Top() + 32);
    };
    const auto look = [](const TBitmap &bitmap) { return bitmap.Image().pixel(4, 32); };

    Enter(owner);
    // Activation comes through the window system, so it has to be waited for.
    QTRY_VERIFY(owner->PopupActive() && member->PopupActive());
    // A look is made when first shown, so the screen is read first.
    const QRgb memberShown = shown(member);
    QCOMPARE(memberShown, look(member->ActiveLook()));
    // One entry, though two circles share the panel: the handler runs once per activation, with
    // the popup as sender.
    QCOMPARE(activations, QStringList{"on TPopupForm"});

    owner->Click();
    guide.form.activateWindow();
    QTRY_VERIFY(!owner->PopupActive() && !member->PopupActive());
    const QRgb ownerShown = shown(owner);
    // Once the popup is inactive but still open, the circle falls back to its lit look, not to a
    // dark one.
    QCOMPARE(ownerShown, look(owner->LitLook()));
    QCOMPARE(activations, QStringList({"on TPopupForm", "off TPopupForm"}));

    // The message itself is answered with 0.
    QCOMPARE(SendMessage(owner->Popup, WM_ACTIVATE, WA_ACTIVE), 0);
    // Needs no waiting, since SendMessage returns after the popup has handled the message and
    // passed the state on to the group.
    QVERIFY(member->PopupActive());
}

void TestPopupForm::leavingThePopup_data()
{
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("cursorInside");
    QTest::addColumn<bool>("closes");
    // Leaving closes a popup that has been entered, even though entering pinned its circle.
    QTest::newRow("entered, cursor gone") << true << false << true;
    // The leave message also arrives when the pointer moves onto a control inside the popup, so
    // the cursor position decides.
    QTest::newRow("entered, onto a control") << true << true << false;
    // The cursor is outside here too, but the popup was never entered, so the click's pin holds it
    // open.
    QTest::newRow("pinned by a click") << false << false << false;
}

void TestPopupForm::leavingThePopup()
{
    QFETCH(bool, entered);
    QFETCH(bool, cursorInside);
    Guide guide;
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Spot"),
                                           guide.Panel(QStringLiteral("Panel"), QRect(256, 248, 193, 137)));
    Enter(circle);
    TPopupForm *popup = circle->Popup;
    const QRect bounds = popup->BoundsRect();
    if (entered) {
        // The top left pixel already counts as inside.
        guide.cursor.pos = bounds.topLeft();
        Leave(circle);
        QVERIFY(popup->Entered);
    } else {
        circle->Click();
        Leave(circle);
    }
    // The last pixel is still inside; one further is out.
    guide.cursor.pos = cursorInside ? bounds.bottomRight() : bounds.bottomRight() + QPoint(1, 0);
    SendMessage(popup, CM_MOUSELEAVE);
    QFETCH(bool, closes);
    QCOMPARE(popup->isVisible(), !closes);
    QCOMPARE(circle->Lit(), !closes);
}

void TestPopupForm::menuEntryOpensPinsAndCloses()
{
    Guide guide;
    const QString title = QStringLiteral("&Digital Connector");
    TRadioPanel *panel = guide.Panel(QStringLiteral("DataPanel"), QRect(744, 144, 242, 9));
    TBoardHighlight *owner = guide.Circle(QStringLiteral("DataHighlight0"), title, panel);
    TBoardHighlight *member = guide.Circle(QStringLiteral("DataHighlight1"), title, panel);
    // Belongs to no menu, so the test marks it by hand below to choose between opening and
    // closing.
    TMenuItem entry(nullptr);

    owner->MenuEntryClick(&entry);
    TPopupForm *popup = owner->Popup;
    QVERIFY(popup && popup->isVisible());
    QVERIFY(owner->Pinned && owner->Lit() && member->Lit());

    // A marked entry closes the group's popup, even through a circle that does not own it.
    entry.SetChecked(true);
    member->MenuEntryClick(&entry);
    QVERIFY(!popup->isVisible());
    QVERIFY(!owner->Lit() && !member->Lit());

    // Previous and Next pass a circle: that opens and pins, marked entry or not.
    member->MenuEntryClick(owner);
    QVERIFY(popup->isVisible() && owner->Pinned);
}

void TestPopupForm::previousAndNextWithoutMenuDoNothing()
{
    Guide guide;
    TBoardHighlight *circle = guide.Circle(QStringLiteral("Circle"), QStringLiteral("&Spot"));
    Enter(circle);
    // Pinned first, so that a button that wrongly closed or unpinned the popup would show in the
    // last check.
    circle->Click();
    circle->Popup->PreviousButton()->Click();
    circle->Popup->NextButton()->Click();
    QVERIFY(circle->Popup->isVisible() && circle->Pinned && circle->Lit());
}

void TestPopupForm::previousAndNextStepThroughTheCategory_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("to");
    QTest::newRow("Next") << 0 << true << 1;
    // Stepping goes round the three circles: after index 2 comes 0, and before index 0 comes 2.
    QTest::newRow("Next on the last wraps") << 2 << true << 0;
    QTest::newRow("Previous") << 2 << false << 1;
    QTest::newRow("Previous on the first wraps") << 0 << false << 2;
}

void TestPopupForm::previousAndNextStepThroughTheCategory()
{
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(int, to);
    Guide guide;
    auto *menu = new TMainMenu(&guide.form);
    guide.image->Menu = menu;
    // All three get the default type and so share one category. Their titles differ, so each has
    // its own popup and entry.
    const QStringList titles = {QStringLiteral("&USB Connector"), QStringLiteral("&Digital Connector"),
                                QStringLiteral("&LED Light")};
    std::vector<TBoardHighlight *> circles;
    for (const QString &title : titles)
        circles.push_back(guide.Circle(QStringLiteral("C") + QString::number(circles.size()), title));
    guide.image->Repaint(); // the first paint makes the entries, in child order
    const TMenuItem *category = menu->Items()->Items(0);
    QCOMPARE(category->Count(), 3);

    // One index serves both lists because entries are made in child order, the order in which the
    // circles were created.
    circles[size_t(from)]->MenuEntryClick(category->Items(from));
    QVERIFY(category->Items(from)->Checked());
    TPopupForm *popup = circles[size_t(from)]->Popup;
    (next ? popup->NextButton() : popup->PreviousButton())->Click();

    QVERIFY(!popup->isVisible());
    QVERIFY(!category->Items(from)->Checked());
    TBoardHighlight *target = circles[size_t(to)];
    // The target had no popup before the step, so this also shows that stepping creates one and
    // pins it as a menu choice would.
    QVERIFY(target->Popup && target->Popup->isVisible() && target->Pinned);
    QVERIFY(category->Items(to)->Checked());
}

TOOLKIT_TEST_MAIN(TestPopupForm)
#include "tst_popupform.moc"

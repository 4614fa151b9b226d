// SPDX-License-Identifier: MIT
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "fakeclock.h"
#include "fakescreen.h"
#include "helpform.h"
#include "idle.h"
#include "helppagefixture.h"
#include "label.h"
#include "llqixwdm.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "menucaptions.h"
#include "popupform.h"
#include "programicon.h"
#include "radiobutton.h"
#include "radiopanel.h"
#include "richedit.h"
#include "scriptedboxes.h"
#include "setupsupporter.h"
#include "startedguide.h"
#include "techform.h"
#include "template.h"
#include "testmain.h"
#include "threejumper.h"
#include "toolkittest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>

namespace {
// A writable array and not a literal, since argv is made of plain char pointers. The null after
// the single name matches the argc of 1 that the tests pass along with kArgv.
char kName[] = "settings";
char *kArgv[] = {kName, nullptr};

// Pixels of the cap's colour in the left and right thirds of the jumper as
// its popup shows it: a cap covers two of the three pins, so it reaches into
// one of them only.
QPair<int, int> CapPixels(const TThreeJumper *jumper, const QWidget *window)
{
    // The jumper's corner is mapped into the window's coordinates because the grab below takes its
    // area relative to the window. Grabbing the window shows the jumper as it looks inside its
    // parent. QWidget::grab is not const, hence the cast.
    const QRect area(jumper->Widget()->mapTo(window, QPoint(0, 0)), jumper->BoundsRect().size());
    const QImage shot = const_cast<QWidget *>(window)->grab(area).toImage();
    int left = 0;
    int right = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == ColorToQColor(clMaroon)) {
                // Each comparison adds 0 or 1, and the middle third counts for neither side. With
                // a shot 43 pixels wide, 43 / 3 is 14, so left takes columns 0 to 13, right takes
                // 29 to 42, and 14 to 28 are passed over.
                left += x < shot.width() / 3;
                right += x >= shot.width() - shot.width() / 3;
            }
    return {left, right};
}

} // namespace

// Every test builds its own application and main form, so nothing carries over from one to the
// next. Those that create the form directly see it before any idle moment has run; those that use
// StartedGuide see it after the supporter has made its windows and header label. The _data slots
// only supply rows to the test of the same name.
class TestMainForm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void describedWindow();
    void everyWindowShowsTheProgramsIcon();
    void opensMaximisedWithPhotographCentred();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void describedBoard();
    void jumperClicksStepTheRadioButtons();
    void radioButtonsSetTheJumper_data();
    void radioButtonsSetTheJumper();
    void describedSupporter();
    void guideShowsHelpThenStartsTheTour();
    void helpMenuShowsOneWindowEach_data();
    void helpMenuShowsOneWindowEach();
    void closeHelpDialogAndDisplay();
    void guideListsNoCardsAndRunsNoCalibration();
};

// The help and support windows as well as the main window, as a window
// manager lists each of them.
void TestMainForm::everyWindowShowsTheProgramsIcon()
{
    StartedGuide guide;
    // Main window, help window and support window. The count is checked first so that the loop
    // cannot pass on a shorter list.
    QCOMPARE(guide.app.Forms().size(), size_t(3));
    for (const TForm *window : guide.app.Forms())
        VerifyProgramIcon(window, QStringLiteral(ICON_RENDERINGS));
}

void TestMainForm::describedWindow()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    QCOMPARE(form->Name(), QStringLiteral("MainForm"));
    QCOMPARE(form->Caption(), QStringLiteral("Setup"));
    QCOMPARE(form->Color(), clWhite);
    QCOMPARE(form->ClientWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans")); // for MS Sans Serif
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(form->Menu(), form->MainMenu1);
    QCOMPARE(form->MainMenu1->MenuBar()->parentWidget(), form);
    // The captions keep their ampersands, so the accelerator letters are checked along with the
    // words: F and H here, o and T in the Help menu.
    QCOMPARE(Captions(form->MainMenu1->Items()), (QStringList{"&File", "&Help"}));
    QCOMPARE(Captions(form->File1), QStringList{"&Exit"});
    QCOMPARE(Captions(form->Help1), (QStringList{"H&ow to use this program", "&Technical Support"}));
    // Asked for in lower case although the member is spelt Exit2: the lookup has to succeed
    // whatever the case.
    QCOMPARE(form->FindComponent(QStringLiteral("exit2")), form->Exit2);

    TBoardImage *image = form->BoardImage1;
    QCOMPARE(image->Parent(), form);
    // The position as described, before the form is shown. Once the form is maximised the image
    // moves, which opensMaximisedWithPhotographCentred checks.
    QCOMPARE(image->BoundsRect(), QRect(142, 2, 600, 549));
    QCOMPARE(image->Menu, form->MainMenu1);
    QCOMPARE(image->Picture().Width(), 600);
    QCOMPARE(image->Picture().Height(), 549);
    QVERIFY(image->AutoSize() && image->CenterOnForm && image->Scale());
    QVERIFY(!image->Stretch() && !image->Center() && !image->Transparent());
}

// Run blocks until the application ends, so the work is queued with a zero timer beforehand and
// happens once the event loop is turning. Terminate then lets Run return, and the form can still
// be measured because app is in scope.
void TestMainForm::opensMaximisedWithPhotographCentred()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    QTimer::singleShot(0, form, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->BoardImage1->Repaint();
        app.Terminate();
    });
    app.Run();
    QCOMPARE(form->WindowState(), TWindowState::wsMaximized);
    QVERIFY(form->isMaximized());
    const TBoardImage *image = form->BoardImage1;
    // Centring moves Left and Top but leaves the design position alone. The halves are
    // whole-number divisions: a form 1024 by 768 would put the image at (1024 - 600) / 2 = 212 and
    // (768 - 549) / 2 = 109.
    QCOMPARE(image->DesignLeft(), 142);
    QCOMPARE(image->DesignTop(), 2);
    QCOMPARE(image->Left(), (form->Width() - 600) / 2);
    QCOMPARE(image->Top(), (form->Height() - 549) / 2);
    const QImage shot = form->grab().toImage();
    // A point just inside the client area, mapped to the form because the grab covers the whole
    // form, menu bar included.
    const QPoint corner = form->ClientWidget()->mapTo(form, QPoint(2, 2));
    QCOMPARE(shot.pixelColor(corner), QColor(Qt::white));
}

void TestMainForm::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::newRow("File, Exit") << true;
    QTest::newRow("close box") << false;
}

void TestMainForm::exitEndsTheProgram()
{
    QFETCH(bool, viaMenu);
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    // Queued before Run, so it fires inside the event loop. Run has to return by itself after
    // either way out; nothing here calls Terminate.
    QTimer::singleShot(0, form, [&] {
        if (viaMenu)
            form->Exit2->Action()->trigger();
        else
            form->close();
    });
    app.Run();
    QVERIFY(app.Terminated());
    QVERIFY(!form->isVisible());
}

void TestMainForm::describedBoard()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    TBoardImage *image = form->BoardImage1;
    // The head of the tour: guideShowsHelpThenStartsTheTour finds this circle's popup open after
    // the Start button is clicked.
    QCOMPARE(image->First, form->PullHighlight);
    // The circles are the image's children in stored order.
    QCOMPARE(image->Controls(), (std::vector<TControl *>{form->PullHighlight, form->USBHighlight, form->DataHighlight0,
                                                          form->DataHighlight1, form->DataHighlight, form->LedHighlight}));
    QCOMPARE(form->PullHighlight->BoundsRect(), QRect(152, 160, 449, 33));
    QCOMPARE(form->PullHighlight->HighlightType(), THighlightType::htSettings);
    QCOMPARE(form->PullHighlight->PopupCaption(), QStringLiteral("Pull-Up Configuration"));
    QCOMPARE(form->LedHighlight->MenuNameBase(), QStringLiteral("LEDLight"));
    QCOMPARE(form->USBHighlight->HighlightType(), THighlightType::htOptions);
    // The three linked Digital Connector circles share one panel.
    for (TBoardHighlight *data : {form->DataHighlight0, form->DataHighlight1, form->DataHighlight})
        QCOMPARE(data->RadioPanel(), form->DataPanel);
    QCOMPARE(form->PullHighlight->RadioPanel(), form->PullPanel);
    QCOMPARE(form->USBHighlight->RadioPanel(), form->USBPanel);
    QCOMPARE(form->LedHighlight->RadioPanel(), form->LEDPanel);

    // The panels wait hidden on the form. When a circle's popup opens, the panel is moved into it,
    // as the guide test sees with PullPanel.
    for (TRadioPanel *panel : {form->PullPanel, form->USBPanel, form->DataPanel, form->LEDPanel}) {
        QCOMPARE(panel->Parent(), form);
        QVERIFY(!panel->Visible());
        QCOMPARE(panel->Lines().size(), 1);
        QCOMPARE(panel->MemoHeight, 58);
    }
    // A stored position may lie partly off the form and is kept as it is: from -128 a width of 242
    // reaches only to 114.
    QCOMPARE(form->USBPanel->BoundsRect(), QRect(-128, 320, 242, 9));
    QCOMPARE(form->PullPanel->BoundsRect(), QRect(256, 248, 193, 137));

    QCOMPARE(form->PullJumper->Parent(), form->PullPanel);
    QCOMPARE(form->PullJumper->BoundsRect(), QRect(75, 23, 43, 18));
    // The state is named for the jumper before it is turned. With otDown the cap of jsLeft is
    // drawn over the right-hand pins, which CapPixels confirms in the guide test.
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsLeft);
    QCOMPARE(form->PullJumper->Orientation(), TOrientationType::otDown);
    QCOMPARE(form->Label13->BoundsRect(), QRect(104, 45, 41, 17));
    QCOMPARE(form->Label14->Alignment(), TAlignment::taRightJustify);
    QCOMPARE(form->Label4->Caption(), QStringLiteral("X#"));
    QVERIFY(form->PullUpRadio->Checked());
    QVERIFY(!form->PullDownRadio->Checked() && !form->PullNoRadio->Checked());
}

void TestMainForm::jumperClicksStepTheRadioButtons()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    // The jumper starts at jsLeft, and each click goes on from the state the last one left: right,
    // open, then left again. The order of the entries therefore matters, and the third closes the
    // circle.
    const QList<QPair<TJumperState, TRadioButton *>> steps = {{TJumperState::jsRight, form->PullDownRadio},
                                                              {TJumperState::jsOpen, form->PullNoRadio},
                                                              {TJumperState::jsLeft, form->PullUpRadio}};
    for (const auto &[state, radio] : steps) {
        form->PullJumper->Click();
        QCOMPARE(form->PullJumper->JumperState(), state);
        QVERIFY(radio->Checked());
        // Counting all three shows that the earlier choice was cleared, which checking the
        // expected button alone would not.
        int checked = 0;
        for (TRadioButton *button : {form->PullUpRadio, form->PullDownRadio, form->PullNoRadio})
            checked += button->Checked();
        QCOMPARE(checked, 1);
    }
}

void TestMainForm::radioButtonsSetTheJumper_data()
{
    // The button is given by component name because the rows are made before any form exists to
    // point into.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<TJumperState>("state");
    QTest::newRow("Floating removes the cap") << "PullNoRadio" << TJumperState::jsOpen;
    QTest::newRow("Pulled Down") << "PullDownRadio" << TJumperState::jsRight;
    // The button is checked from the start, so setting it again must leave the jumper at jsLeft.
    QTest::newRow("Pulled Up, already selected") << "PullUpRadio" << TJumperState::jsLeft;
}

void TestMainForm::radioButtonsSetTheJumper()
{
    QFETCH(QString, radio);
    QFETCH(TJumperState, state);
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    int jumperClicks = 0;
    // Counts any click raised while the radio button is set. Clicks step the radio buttons, so the
    // opposite direction has to move the jumper without one.
    form->PullJumper->OnClick = [&](TComponent *) { ++jumperClicks; };
    // The cast checks nothing, so every row must name an existing TRadioButton.
    static_cast<TRadioButton *>(form->FindComponent(radio))->SetChecked(true);
    QCOMPARE(form->PullJumper->JumperState(), state);
    QCOMPARE(jumperClicks, 0); // set through the setter, not by a click
}

void TestMainForm::describedSupporter()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    const TSetupSupporter *setSup = form->SetSup;
    QCOMPARE(form->Components(form->ComponentCount() - 1), setSup); // the last of the description
    QCOMPARE(setSup->Name(), QStringLiteral("SetSup"));
    QCOMPARE(setSup->CompanyName, QStringLiteral("KORVAN"));
    QCOMPARE(setSup->CardNameA, QStringLiteral("USB-RV2096"));
    QCOMPARE(setSup->CardNameB, QStringLiteral("USB-RV2096"));
    // Only the shape is checked, anywhere in the text: "9 a.m. to 5 p.m." would match, as would
    // other hours.
    QVERIFY(setSup->CallHow.contains(QRegularExpression(QStringLiteral("\\d+ [ap]\\.m\\. to \\d+ [ap]\\.m\\."))));
    QVERIFY(setSup->CallHow.contains(QRegularExpression(QStringLiteral("\\(\\d{3}\\) \\d{3}-\\d{4}"))));
    QVERIFY(setSup->MultiPort);
    // QCOMPARE wants both sides of one type, hence the uint8_t around the 4.
    QCOMPARE(setSup->Channels, uint8_t(4));
    QVERIFY(setSup->ChangeButtons);
    QVERIFY(!setSup->UseCardNameB);
    QVERIFY(setSup->bSeries);
    QVERIFY(!setSup->OnBeginCalib() && !setSup->OnGetCardString && !setSup->OnGetCalibString);
    QVERIFY(!setSup->OnStopButtonClick && !setSup->OnStartButtonClick);
    // FormCreate has left the set-up to the first idle moment.
    QVERIFY(app.OnIdle);
    QVERIFY(!setSup->HelpForm() && !setSup->TechForm() && !setSup->HeaderLabel());
    // Until then the Help menu has nothing to show.
    form->Howtousethisprogram1->Action()->trigger();
    form->TechnicalSupport1->Action()->trigger();
    // Still the main form alone: neither menu command has created a window.
    QCOMPARE(app.Forms().size(), size_t(1));
}

void TestMainForm::guideShowsHelpThenStartsTheTour()
{
    StartedGuide guide;
    TMainForm *form = guide.form;
    // StartedGuide has already passed the first idle moment, and the handler is cleared so that
    // the set-up happens once.
    QVERIFY(!guide.app.OnIdle);
    QCOMPARE(form->SetSup->HeaderLabel()->Parent(), form);
    QCOMPARE(form->SetSup->HeaderLabel()->Caption(), QStringLiteral("USB-RV2096 Series Settings Program"));

    THelpForm *help = form->SetSup->HelpForm();
    // Tests the edge of the delay on the fake clock: at 99 the help window is still hidden, and
    // one more step to 100 opens it.
    guide.clock.WaitForMessages(99);
    QVERIFY(!help->isVisible());
    guide.clock.WaitForMessages(1);
    QVERIFY(help->isVisible());
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), QSize(390, 177));
    const QRect main = form->BoundsRect();
    const QRect outer = help->BoundsRect();
    // Centring uses the outer size of the help window, not the client size checked above. For a
    // main window 1000 wide and a help window 400 wide, the left offset would be 300.
    QCOMPARE(outer.topLeft(), main.topLeft() + QPoint((main.width() - outer.width()) / 2, (main.height() - outer.height()) / 2));
    // The stored values: the Note for several option groups, no card list.
    QCOMPARE(help->HelpRich->Text(), WithoutTrailingBreaks(HelpPageText()));

    QTest::mouseClick(help->StartButton, Qt::LeftButton);
    QVERIFY(!help->isVisible());
    TPopupForm *popup = form->PullHighlight->Popup;
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->Caption(), QStringLiteral("Pull-Up Configuration"));
    QVERIFY(form->PullHighlight->Pinned);
    QCOMPARE(form->PullPanel->Parent(), popup);
    QVERIFY(form->PullUpRadio->Checked());
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsLeft);
    // Turned by a half turn, the cap sits over the right-hand pins.
    const auto [left, right] = CapPixels(form->PullJumper, popup);
    QCOMPARE(left, 0);
    // A floor and not an exact count: the right third of a 43 by 18 shot holds 14 * 18 = 252
    // pixels.
    QVERIFY(right > 50);
    // Pinned: the mouse leaving the circle leaves the popup open.
    SendMessage(form->PullHighlight->Widget(), CM_MOUSELEAVE);
    QVERIFY(popup->isVisible());
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestMainForm::helpMenuShowsOneWindowEach_data()
{
    QTest::addColumn<QString>("command");
    // Says which of the two windows the command must show; the other must stay hidden.
    QTest::addColumn<bool>("help");
    QTest::newRow("How to use this program") << "Howtousethisprogram1" << true;
    QTest::newRow("Technical Support") << "TechnicalSupport1" << false;
}

void TestMainForm::helpMenuShowsOneWindowEach()
{
    QFETCH(QString, command);
    QFETCH(bool, help);
    StartedGuide guide;
    // Lets the help window's own delayed opening happen first. It is then hidden below, so that
    // whatever is visible at the end came from the menu command.
    guide.clock.WaitForMessages(100);
    // The two branches have different pointer types, so one is cast to the shared base for the
    // conditional to compile.
    TForm *window = help ? static_cast<TForm *>(guide.form->SetSup->HelpForm()) : guide.form->SetSup->TechForm();
    guide.form->SetSup->HelpForm()->Hide();
    auto *item = static_cast<TMenuItem *>(guide.form->FindComponent(command));
    item->Action()->trigger();
    QVERIFY(window->isVisible());
    // The second trigger finds the window already open and must reuse it, which the counts of one
    // below confirm.
    item->Action()->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(guide.Count<THelpForm>(), 1);
    QCOMPARE(guide.Count<TTechForm>(), 1);
    QVERIFY(guide.form->SetSup->HelpForm()->isVisible() == help);
    QVERIFY(guide.form->SetSup->TechForm()->isVisible() == !help);
}

void TestMainForm::closeHelpDialogAndDisplay()
{
    StartedGuide guide;
    guide.clock.WaitForMessages(100);
    THelpForm *help = guide.form->SetSup->HelpForm();
    QVERIFY(help->isVisible());
    // Neither menu lists this command, so the handler is called directly. The second call shows
    // that closing an already hidden help window changes nothing.
    guide.form->Closehelpdialog1Click(guide.form);
    QVERIFY(!help->isVisible());
    guide.form->Closehelpdialog1Click(guide.form);
    QVERIFY(!help->isVisible());
    // No installed-cards window in this description: nothing to show.
    const size_t forms = guide.app.Forms().size();
    guide.form->DisplayClick(guide.form);
    QCOMPARE(guide.app.Forms().size(), forms);
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestMainForm::guideListsNoCardsAndRunsNoCalibration()
{
    // Cards there to be found: the guide's description asks for no listing all the same.
    qputenv("QIXWDM_SIM", "2");
    // Declared before guide, so the variable is still set while guide is built and destroyed. The
    // guard also runs when a failed check returns early, which keeps the setting out of later
    // tests.
    const auto unset = qScopeGuard([] { qunsetenv("QIXWDM_SIM"); });
    StartedGuide guide;
    const TSetupSupporter *setSup = guide.form->SetSup;
    QVERIFY(!setSup->PCIForm());
    QCOMPARE(Captions(guide.form->File1), QStringList{"&Exit"});
    QVERIFY(!LLQIXWDM::GetNumCards && !LLQIXWDM::DriverBound); // the library was never loaded
    QCOMPARE(setSup->HeaderLabel()->Caption(), QStringLiteral("USB-RV2096 Series Settings Program"));
    QVERIFY(setSup->CalibControls().empty());
    // After the help window's tick the timer rests: no calibration runs.
    guide.clock.WaitForMessages(100);
    QVERIFY(!setSup->Calibrating());
    // With no timer left, the further 1000 steps have nothing to fire, and no message box may
    // appear.
    QVERIFY(guide.clock.timers.empty());
    guide.clock.WaitForMessages(1000);
    QVERIFY(guide.boxes.asked.isEmpty());
}

// The class has Q_OBJECT in a source file, so the moc file has to be included below it or its
// meta-object would be missing at link time.
TOOLKIT_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"

// SPDX-License-Identifier: MIT
#include <QTextDocument>

#include "accessibletree.h"
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "fakeclock.h"
#include "fakescreen.h"
#include "idle.h"
#include "label.h"
#include "mainmenu.h"
#include "memo.h"
#include "menuitem.h"
#include "menucaptions.h"
#include "messagebox.h"
#include "pciform.h"
#include "pcitemplate.h"
#include "popupform.h"
#include "techform.h"
#include "programicon.h"
#include "radiopanel.h"
#include "scriptedboxes.h"
#include "setupsupporter.h"
#include "testmain.h"
#include "toolkittest.h"


namespace {
// Runs the guide for the PCI card against a simulated driver, a fake clock and scripted message
// boxes, and checks what its windows, menus and memos show. Each test builds its own StartedGuide,
// which brings the program to its idle state, then clicks controls and moves time on by hand. The
// card count travels through an environment variable, so it has to be set before the form exists.
char kName[] = "pcisetup";
// Ends with a null pointer as main's argv does; argc below is 1 and does not count it.
char *kArgv[] = {kName, nullptr};

// Sets how many cards the stand-in driver reports, for one test.
class SimulatedCards
{
public:
    explicit SimulatedCards(const QByteArray &count) { qputenv("QIXWDM_SIM", count); }
    // The variable belongs to the whole process, so it is removed here, or the next test would
    // inherit this count.
    ~SimulatedCards() { qunsetenv("QIXWDM_SIM"); }
};

// The guide for the PCI card started as the program starts it, up to its
// first idle moment (the supporter has listed the cards then), with the
// help window's first tick past.
struct StartedGuide
{
    // All members are built before this body runs, the form included, so the driver's card count
    // is already in place when the window is shown.
    explicit StartedGuide(const QByteArray &cardCount) : cards(cardCount)
    {
        form->Show();
        // qFatal ends the run. QVERIFY would merely return from here, and the test would go on
        // with a guide that never started.
        if (!QTest::qWaitForWindowExposed(form))
            qFatal("the main window was not exposed");
        RunUntilIdle();
        clock.WaitForMessages(100);
    }
    // Opens the calibration popup, pinned, as Start in the help window does.
    void OpenCalibration()
    {
        // The check that follows expects the popup at once, so the message is sent and handled in
        // place, not posted to a queue.
        SendMessage(form->BoardImage1, WM_BOARDSTART);
        if (!form->CalHighlight->Popup || !form->CalHighlight->Popup->isVisible())
            qFatal("the calibration popup did not open");
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The card count, clock, screen and boxes are therefore ready before app starts and
    // outlive it, and argc and app are set before the initializers that use them.
    SimulatedCards cards;
    FakeClock clock;
    FakeScreen screen{QRect(0, 0, 1280, 1024)};
    ScriptedBoxes boxes;
    int argc = 1;
    TApplication app{argc, kArgv};
    TPciMainForm *form = app.CreateForm<TPciMainForm>();
};

} // namespace

class TestPciMainForm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void describedBoard();
    void windowShowsTheProgramsIcon();
    void listsEachCardFound_data();
    void listsEachCardFound();
    void calibrationReadsEveryChannelUntilStopped();
    void calibrationWithoutCardOffersRetry();
    void calibrationKeepsNoHistory();
    void everyWindowAndControlIsNamed();
};

void TestPciMainForm::describedBoard()
{
    StartedGuide guide("1");
    TPciMainForm *form = guide.form;
    QCOMPARE(form->BoardImage1->First, form->CalHighlight);
    QCOMPARE(form->CalHighlight->HighlightType(), THighlightType::htCalibration);
    QCOMPARE(form->CalHighlight->RadioPanel(), form->CalPanel);
    QCOMPARE(form->InputHighlight->RadioPanel(), form->InputPanel);
    QCOMPARE(form->BoardImage1->Picture().Width(), 520);
    // The circles' first paint put in their categories, before Help.
    QCOMPARE(Captions(form->MainMenu1->Items()), (QStringList{"&File", "&Calibration", "&Options", "&Help"}));
    // The memo holds one line per channel even before a calibration has run.
    QCOMPARE(form->ChannelMemo->Lines().Count(), int(form->SetSup->Channels));
}

void TestPciMainForm::windowShowsTheProgramsIcon()
{
    StartedGuide guide("1");
    // QStringLiteral accepts nothing but a string literal, so ICON_RENDERINGS has to be a macro
    // that expands to one.
    VerifyProgramIcon(guide.form, QStringLiteral(ICON_RENDERINGS));
}

void TestPciMainForm::listsEachCardFound_data()
{
    QTest::addColumn<QByteArray>("cards");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("header");
    QTest::newRow("two cards") << QByteArray("2")
                               << QStringList{"Card 1: KORVAN PCI-AD8, 8 analog inputs",
                                              "Card 2: KORVAN PCI-AD8, 8 analog inputs"}
                               << "PCI-AD8 Series Settings Program";
    // With no card the list is not left empty: it holds one line saying so, and the header changes
    // from the program's title to a notice.
    QTest::newRow("none") << QByteArray("0") << QStringList{"No Card Found"} << "No PCI-AD8 Series Card Found";
}

void TestPciMainForm::listsEachCardFound()
{
    QFETCH(QByteArray, cards);
    QFETCH(QStringList, lines);
    QFETCH(QString, header);
    StartedGuide guide(cards);
    TPCIForm *listing = guide.form->SetSup->PCIForm();
    // A failed QVERIFY leaves the slot, so the lines below never use a null listing.
    QVERIFY(listing && listing->isVisible());
    QCOMPARE(listing->PCIMemo->Lines().ToList(), lines);
    QCOMPARE(guide.form->SetSup->HeaderLabel()->Caption(), header);
    QCOMPARE(Captions(guide.form->File1).first(), QStringLiteral("Display PCI-AD8 Cards Installed"));
}

void TestPciMainForm::calibrationReadsEveryChannelUntilStopped()
{
    StartedGuide guide("1");
    TPciMainForm *form = guide.form;
    guide.OpenCalibration();
    // The same button starts and stops the calibration; its caption names what the next click will
    // do.
    form->CalButton->Click();
    QVERIFY(form->SetSup->Calibrating());
    QCOMPARE(form->CalButton->Caption(), QStringLiteral("Stop"));

    // One wait of 100 is one pass over the channels, the same step that calibrationKeepsNoHistory
    // counts.
    guide.clock.WaitForMessages(100);
    const QStringList lines = form->ChannelMemo->Lines().ToList();
    QCOMPARE(lines.size(), 8);
    for (int channel = 0; channel < 8; ++channel) {
        const QString expected = QStringLiteral("Channel %1\t").arg(channel);
        // Both ends are checked first because the number is cut out below by their lengths.
        QVERIFY2(lines[channel].startsWith(expected) && lines[channel].endsWith(QLatin1String(" V")),
                 qPrintable(lines[channel]));
        // Drops the prefix and the two characters of " V": "Channel 3\t1.501 V" leaves "1.501".
        const double volts = lines[channel].mid(expected.size()).chopped(2).toDouble();
        // The simulated card gives 0.5 V more on each channel, so channel 3 should read 1.5 V, and
        // 1.498 to 1.502 passes.
        QVERIFY(qAbs(volts - 0.5 * channel) <= 0.0025); // noise, then rounding to millivolts
    }
    QVERIFY(!form->CalHint->Visible());
    QVERIFY(guide.boxes.asked.isEmpty());

    form->CalButton->Click(); // Stop
    QVERIFY(!form->SetSup->Calibrating());
    QCOMPARE(form->CalButton->Caption(), QStringLiteral("Start"));
    form->CalButton->Click(); // and Start again
    QVERIFY(form->SetSup->Calibrating());
}

void TestPciMainForm::calibrationWithoutCardOffersRetry()
{
    StartedGuide guide("0");
    TPciMainForm *form = guide.form;
    guide.OpenCalibration();
    // Set before Start, since the boxes come up during the waits below: the first failure is
    // answered with Retry, the second with Cancel.
    guide.boxes.answers = {IDRETRY, IDCANCEL};
    form->CalButton->Click();
    guide.clock.WaitForMessages(100);
    QCOMPARE(guide.boxes.asked.size(), 1);
    QCOMPARE(guide.boxes.asked[0].caption, QStringLiteral("Total A/D failure"));
    // Retry leaves the calibration running, which is why the next wait fails again and brings up a
    // second box.
    QVERIFY(form->SetSup->Calibrating()); // Retry
    guide.clock.WaitForMessages(100);
    QCOMPARE(guide.boxes.asked.size(), 2);
    QVERIFY(!form->SetSup->Calibrating()); // Cancel
    QCOMPARE(form->CalButton->Caption(), QStringLiteral("Start"));
    // Index 7 is the last of the eight channels, so the failure is written all the way down the
    // memo and stays there after Cancel.
    QCOMPARE(form->ChannelMemo->Lines().Strings(7), QStringLiteral("Channel 7\tno answer"));
}

// Each reading replaces its line ten times a second: none of these edits
// may be kept for undo, or memory grows for as long as the calibration runs.
void TestPciMainForm::calibrationKeepsNoHistory()
{
    StartedGuide guide("1");
    TPciMainForm *form = guide.form;
    int passes = 0;
    // Hooked up before Start so that the first pass is counted too.
    form->SetSup->SetOnBeginCalib([&passes](TComponent *) { ++passes; });
    guide.OpenCalibration();
    form->CalButton->Click();
    for (int tick = 0; tick < 500; ++tick)
        guide.clock.WaitForMessages(100);
    // Exactly one pass per wait. This also proves that the undo check below follows real work: 500
    // passes over eight lines are 4000 readings.
    QCOMPARE(passes, 500);
    QVERIFY(form->ChannelMemo->Lines().Strings(7).endsWith(QLatin1String(" V")));
    QCOMPARE(form->ChannelMemo->document()->availableUndoSteps(), 0);
}

void TestPciMainForm::everyWindowAndControlIsNamed()
{
    StartedGuide guide("1");
    TPciMainForm *form = guide.form;
    guide.OpenCalibration();
    form->TechnicalSupport1->Action()->trigger();
    form->Howtousethisprogram1->Action()->trigger();
    QCOMPARE(QAccessible::queryAccessibleInterface(form->BoardImage1)->text(QAccessible::Name),
             QStringLiteral("PCI-AD8 board"));
    int windows = 0;
    for (TForm *window : guide.app.Forms()) {
        // The application's list can also hold hidden forms; what counts here is what a user can
        // reach on screen.
        if (!window->isVisible())
            continue;
        ++windows;
        const QStringList unnamed = UnnamedUnder(window);
        // The message gives the window's caption and the unnamed controls, since the loop covers
        // several windows.
        QVERIFY2(unnamed.isEmpty(), qPrintable(window->Caption() + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
    }
    // Without this count a window that failed to open would be skipped above, and the test would
    // still pass.
    QCOMPARE(windows, 5); // main, cards, calibration popup, support, help
}

TOOLKIT_TEST_MAIN(TestPciMainForm)
#include "tst_pcimainform.moc"

// SPDX-License-Identifier: MIT
#include "setupsupporter.h"

#include <QAction>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include "application.h"
#include "boardimage.h"
#include "button.h"
#include "fakeclock.h"
#include "fakescreen.h"
#include "fontfamily.h"
#include "helpform.h"
#include "idle.h"
#include "helppagefixture.h"
#include "label.h"
#include "llqixwdm.h"
#include "mainmenu.h"
#include "memo.h"
#include "menucaptions.h"
#include "menuitem.h"
#include "paintcounter.h"
#include "pciform.h"
#include "richedit.h"
#include "scriptedboxes.h"
#include "techform.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QWindow>

#include <stdexcept>

namespace {
// Qt keeps using argc and argv for as long as the application object lives, so the strings have
// static storage and are writable. The nullptr closes the list, as argv[argc] must.
char kName[] = "settings";
char *kArgv[] = {kName, nullptr};

// A main window on a screen of a given size, its setup supporter with the
// setup guide's values, and the clock, screen and message boxes under test
// control. The clock outlives the application, whose supporter stops its
// timer on the way out.
struct Host
{
    // Members are built in this order and destroyed in reverse. The fakes therefore stand before
    // the application exists and are still there while it, its forms and the supporter are torn
    // down. Moving one of them below app would break that.
    FakeClock clock;
    FakeScreen screen;
    ScriptedBoxes boxes;
    int argc = 1;
    TApplication app{argc, kArgv};
    // The form needs the application and the supporter needs the form, so these two lines must
    // follow app in this order. Host deletes neither pointer; a test may delete the supporter
    // early, after which Help(), Tech() and Cards() must not be called.
    TForm *form = app.CreateForm<TForm>();
    TSetupSupporter *supporter = new TSetupSupporter(form);

    explicit Host(QSize screenSize = QSize(1024, 768)) : screen(QRect(QPoint(0, 0), screenSize))
    {
        form->SetName(QStringLiteral("MainForm"));
        form->SetCaption(QStringLiteral("Setup"));
        form->SetBounds(100, 60, 800, 600);
        supporter->SetName(QStringLiteral("SetSup"));
        supporter->CompanyName = QStringLiteral("KORVAN");
        supporter->CardNameA = QStringLiteral("USB-RV2096");
        // Both card names are equal here, so a test that has to tell A from B gives them values of
        // its own.
        supporter->CardNameB = QStringLiteral("USB-RV2096");
        supporter->CallHow = QStringLiteral("weekdays at 555-0100");
        supporter->MultiPort = true;
        // Four channels instead of the supporter's default of 8: a full pass then reads channels 0
        // to 3, which is what the calibration tests count on.
        supporter->Channels = 4;
    }

    // What the host window's creation handler does.
    void InstallIdle()
    {
        // Only the first idle moment runs this lambda. AppIdle then puts another handler in OnIdle
        // or, when a card listing is wanted, finishes the build at once and leaves OnIdle empty.
        app.OnIdle = [this](TComponent *sender, bool &done) { supporter->AppIdle(sender, done); };
    }
    // The first two idle moments, reached through the message loop: the
    // header line at the first, the windows at the next.
    void Start()
    {
        // With a card listing the first RunUntilIdle builds everything, and the second finds no
        // handler left to run. Calling Start is therefore right for both ways of building. It
        // leaves the help window pending, not shown: that takes another 100 ms of the fake clock.
        InstallIdle();
        RunUntilIdle();
        RunUntilIdle();
    }
    // A main menu with these top-level entries, each holding an "&Exit" entry.
    void AddMenu(const QStringList &captions)
    {
        // Menu and items are owned by the form, while Add only places them in the menu tree. The
        // menu is handed to the form last, when its entries are complete.
        auto *menu = new TMainMenu(form);
        for (const QString &caption : captions) {
            auto *item = new TMenuItem(form);
            item->SetCaption(caption);
            menu->Items()->Add(item);
            auto *exit = new TMenuItem(form);
            exit->SetCaption(QStringLiteral("&Exit"));
            item->Add(exit);
        }
        form->SetMenu(menu);
    }
    // Asks for the card listing; card i answers answers[i] and is recorded in asked.
    void ListCards(const QStringList &answers)
    {
        // Assigning this handler is what asks for the listing; without it the supporter builds no
        // card window. The answers are copied into the lambda, so a caller may pass a temporary.
        // QStringList::value gives an empty string for an index out of range, so ListCards({})
        // answers "" for any card.
        supporter->OnGetCardString = [this, answers](TComponent *sender, int32_t card) {
            askedBy << sender;
            askedCards << card;
            return answers.value(card);
        };
    }
    THelpForm *Help() const { return supporter->HelpForm(); }
    TTechForm *Tech() const { return supporter->TechForm(); }
    TPCIForm *Cards() const { return supporter->PCIForm(); }
    // This counts help windows among the application's forms instead of asking the supporter. It
    // therefore still works after the supporter is deleted, and it would notice a second window
    // that the supporter's pointer no longer shows.
    int HelpForms() const
    {
        int count = 0;
        for (const TForm *window : app.Forms())
            count += dynamic_cast<const THelpForm *>(window) != nullptr;
        return count;
    }

    QList<TComponent *> askedBy;
    QList<int32_t> askedCards;
};

// Sets an environment variable for its lifetime.
class ScopedEnv
{
public:
    // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is remembered separately. The name is kept as a pointer, not copied, and
    // must outlive the object; the tests pass literals.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    // The old state comes back on every way out of a test, including the early return of a failed
    // QVERIFY. It does so even when the test changed or removed the variable in between, as
    // cardListing does.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the end of its own life, and could undo
    // a later setting.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// The whole text of a memo, as one string.
QString TextOf(const TMemo *memo)
{
    return memo->toPlainText();
}

// One calibration control set on the main window, held in variables of its
// own as a host holds them: a view with a line per channel, the set's
// Start/Stop button and a control hidden at every pass.
struct CalibSet
{
    TMemo *view;
    TButton *button;
    TControl *hidden;

    // The controls belong to the form, and the set only points to them. The button starts with the
    // caption "Start" but no click handler; the supporter supplies that once the set is
    // registered.
    CalibSet(TForm *form, int lines)
    {
        view = new TMemo(form);
        view->SetParent(form);
        // One empty string per channel gives the view its lines beforehand, so a pass replaces
        // lines instead of appending them and an untouched view can be recognised by its empty
        // lines.
        QStringList empty;
        for (int i = 0; i < lines; ++i)
            empty << QString();
        view->Lines().Assign(empty);
        button = new TButton(form);
        button->SetParent(form);
        button->SetCaption(QStringLiteral("Start"));
        hidden = new TLabel(form);
        hidden->SetParent(form);
    }
    // Rec() hands out the addresses of this object's members. A copy would have other addresses,
    // and changes to it would not reach the supporter, so a set has to stay in place for as long
    // as a pass can run.
    CalibSet(const CalibSet &) = delete;
    CalibSet &operator=(const CalibSet &) = delete;
    // These are the addresses of the three variables, not the controls they point to. A test can
    // change a variable later and the supporter finds the new control, or null, at its next use.
    TCalibControlRec Rec() { return {&view, &button, &hidden}; }
};

// A reading handler that records what it was asked: channel k reads
// "reading k"; channel clearOn reads well; channel throwOn fails.
struct Readings
{
    // No channel has the number -1, so by default no reading clears the flag and none throws. A
    // pass with an untouched Readings is thus a total failure.
    int clearOn = -1;
    int throwOn = -1;
    QList<int> channels;
    QList<bool> flags; // ItsAllBad as each call found it
    std::function<void(int channel)> onRead;

    // The returned handler refers to this object, so the object must outlive its use. In return,
    // clearOn, throwOn and onRead may be set or changed after the handler was assigned.
    TCalibEvent Handler()
    {
        return [this](TComponent *, uint8_t channel, bool &itsAllBad) {
            // Channel and flag are recorded before anything can throw, so the failing channel is
            // counted too: with throwOn = 2, channels ends as 0, 1, 2.
            channels << channel;
            flags << itsAllBad;
            if (onRead)
                onRead(channel);
            if (channel == throwOn)
                throw std::runtime_error("A/D converter stuck");
            // The flag comes by reference and is only ever cleared here, never set. Once a channel
            // has cleared it, the later calls of the same pass find it false, which the flags list
            // makes visible.
            if (channel == clearOn)
                itsAllBad = false;
            return QStringLiteral("reading %1").arg(channel);
        };
    }
};

const QString kFailureText = QStringLiteral(
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.");

// A control that counts what a board image's tour does to it.
struct TourProbe
{
    TLabel *control;
    int clicks = 0;

    // The click handler refers to this object, so a probe must stay where it was made and outlive
    // the last click. The label is owned by the form but gets no parent here; a test that wants it
    // among the form's controls sets one.
    explicit TourProbe(TForm *form)
    {
        control = new TLabel(form);
        control->OnClick = [this](TComponent *) { ++clicks; };
    }
};

// The control in First is the one that receives a click when the tour starts, so a probe put there
// counts the starts of this image's tour.
TBoardImage *AddBoardImage(TForm *form, TControl *first)
{
    auto *image = new TBoardImage(form);
    image->SetParent(form);
    image->SetBounds(0, 30, 100, 100);
    image->First = first;
    return image;
}
} // namespace

// The tests drive the supporter without real time or real dialogs. RunUntilIdle brings the message
// loop to an idle moment, at which the supporter builds its label and windows. WaitForMessages
// moves the fake clock on by milliseconds, so ticks come exactly when asked for. ScriptedBoxes
// records each message box and answers it. A usual test fills in a Host, calls Start, advances the
// clock and compares the controls, the boxes asked and the timers left.
class TestSetupSupporter : public ToolkitTest
{
    Q_OBJECT
private slots:
    void createdIdle();
    void destructionReleasesTheTimerWindow();
    void buildsOnceAtTheFirstIdleMoments_data();
    void buildsOnceAtTheFirstIdleMoments();
    void headerIsPaintedBeforeTheWindowsAreBuilt();
    void closingBeforeTheWindowsAreBuiltLeavesNoIdleHandler();
    void idleHandlerLeavesDoneAsItCame();
    void helpWindowAppearsAboutATenthOfASecondLater();
    void everyUpdateRestartsThePeriod_data();
    void everyUpdateRestartsThePeriod();
    void refusedTimerIsReportedAndHelpStaysReachable();
    void errorInTickIsShownAndTheGuideGoesOn();
    void headerLabel();
    void headerCaptions_data();
    void headerCaptions();
    void activeCardNameIsUsedEverywhere();
    void helpWindow();
    void helpWindowSizes_data();
    void helpWindowSizes();
    void helpWindowCentredOnMainWindow();
    void helpWindowReopensWhereItWasLeft_data();
    void helpWindowReopensWhereItWasLeft();
    void startHidesAndStartsTheTour_data();
    void startHidesAndStartsTheTour();
    void startWithoutBoardImageOnlyHides();
    void closeBoxOnlyHidesTheHelpWindow();
    void techWindow();
    void techSupportText_data();
    void techSupportText();
    void techWindowCloses_data();
    void techWindowCloses();
    void noMainWindowIsReported();
    void pciWindow();
    void pciWindowCloses_data();
    void pciWindowCloses();
    void displayEntryGoesFirstUnderFile_data();
    void displayEntryGoesFirstUnderFile();
    void cardListing_data();
    void cardListing();
    void listingWithBrokenDriver_data();
    void listingWithBrokenDriver();
    void errorInCardHandlerEndsTheBuild();
    void helpPageNamesTheDisplayEntry_data();
    void helpPageNamesTheDisplayEntry();
    void calibratingRunsTheTimer();
    void helpTickComesBeforeCalibration();
    void passReadsEveryChannel_data();
    void passReadsEveryChannel();
    void totalFailure_data();
    void totalFailure();
    void readingHandlerMissing();
    void channelLines_data();
    void channelLines();
    void emptyControlList();
    void controlsAreLookedUpAtEveryUse();
    void startAndStopFromTheButtons();
    void errorsInHandlersKeepTheState_data();
    void errorsInHandlersKeepTheState();
};

void TestSetupSupporter::createdIdle()
{
    // The clock is declared first so that it is still there when the supporter goes.
    FakeClock clock;
    TSetupSupporter supporter(nullptr);
    QCOMPARE(supporter.CompanyName, QString());
    QCOMPARE(supporter.CardNameA, QString());
    QCOMPARE(supporter.CardNameB, QString());
    QCOMPARE(supporter.CallHow, QString());
    QVERIFY(!supporter.UseCardNameB);
    QVERIFY(!supporter.MultiPort);
    QCOMPARE(supporter.Channels, uint8_t(8));
    QVERIFY(supporter.ChangeButtons);
    QVERIFY(supporter.bSeries);
    // OnBeginCalib is read through a method and the others as fields, because assigning it goes
    // through a setter that also restarts the timer period; see everyUpdateRestartsThePeriod.
    QVERIFY(!supporter.OnBeginCalib() && !supporter.OnGetCardString && !supporter.OnGetCalibString);
    QVERIFY(!supporter.OnStopButtonClick && !supporter.OnStartButtonClick);
    QVERIFY(!supporter.HelpPending());
    QVERIFY(!supporter.Calibrating());
    // The window that receives the timer's messages exists from construction on, while a timer is
    // started only when a pending help window or a calibration needs it.
    QVERIFY(IsWindow(supporter.TimerWindow()));
    QVERIFY(clock.timers.empty());
    QVERIFY(!supporter.HeaderLabel() && !supporter.HelpForm() && !supporter.TechForm() && !supporter.PCIForm());
}

void TestSetupSupporter::destructionReleasesTheTimerWindow()
{
    Host host;
    // Calibration runs and the help window is pending at the same time, yet only one timer exists
    // afterwards: both share it. Deleting the supporter has to end both uses at once.
    host.supporter->SetCalibrating(true);
    host.Start();
    QCOMPARE(host.clock.timers.size(), size_t(1));
    // The handle is fetched beforehand, since the supporter can no longer be asked once it is
    // deleted.
    const HWND window = host.supporter->TimerWindow();
    delete host.supporter;
    QVERIFY(!IsWindow(window));
    QVERIFY(host.clock.timers.empty());
    // The windows belong to the main window and stay until it goes.
    QCOMPARE(host.HelpForms(), 1);
    // Ten periods pass without the supporter. A timer left behind would fire in this time and
    // reach an object that is gone.
    host.clock.WaitForMessages(1000);
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::buildsOnceAtTheFirstIdleMoments_data()
{
    QTest::addColumn<bool>("listing");
    QTest::newRow("header first, windows at the next idle moment") << false;
    QTest::newRow("listing: all at the first idle moment") << true;
}

void TestSetupSupporter::buildsOnceAtTheFirstIdleMoments()
{
    QFETCH(bool, listing);
    // One simulated card is enough for the row with a listing; the row without one never asks for
    // it.
    ScopedEnv cards("QIXWDM_SIM", "1");
    Host host;
    if (listing)
        host.ListCards({QStringLiteral("PCI-AD8 at slot 3")});
    host.InstallIdle();
    // Events queued before the loop starts run first: the loop is not idle yet.
    bool builtBeforeQueuedEvent = true;
    // The queued call runs inside the loop, before its first idle moment, and notes whether the
    // label exists by then. The variable starts as true so that the check below also fails when
    // the call never runs.
    QMetaObject::invokeMethod(host.form, [&] { builtBeforeQueuedEvent = host.supporter->HeaderLabel() != nullptr; },
                              Qt::QueuedConnection);
    QVERIFY(!host.supporter->HeaderLabel());
    RunUntilIdle();
    QVERIFY(!builtBeforeQueuedEvent);
    QVERIFY(host.supporter->HeaderLabel());
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), QStringLiteral("USB-RV2096 Series Settings Program"));
    if (!listing) {
        // The windows, and with them the timer, wait for the next idle moment.
        QVERIFY(host.app.OnIdle);
        QVERIFY(!host.Help() && !host.Tech());
        QVERIFY(!host.supporter->HelpPending());
        QVERIFY(host.clock.timers.empty());
        // The second idle moment builds the windows. With a listing this step is left out, because
        // the first idle moment has already done it and emptied OnIdle.
        RunUntilIdle();
    }
    QVERIFY(!host.app.OnIdle);
    QVERIFY(host.Help() && host.Tech());
    QCOMPARE(bool(host.Cards()), listing);
    QVERIFY(host.supporter->HelpPending());
    QCOMPARE(host.clock.timers.size(), size_t(1));
    // A further idle moment must change nothing: the build is done once, so there is still one
    // help window.
    RunUntilIdle();
    QCOMPARE(host.HelpForms(), 1);
    QCOMPARE(host.form->FindComponent(QStringLiteral("HelpForm")), host.Help());
    QCOMPARE(host.form->FindComponent(QStringLiteral("TechForm")), host.Tech());
    QCOMPARE(host.form->FindComponent(QStringLiteral("HeaderLabel")), host.supporter->HeaderLabel());
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::headerIsPaintedBeforeTheWindowsAreBuilt()
{
    Host host;
    host.form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(host.form));
    host.InstallIdle();
    RunUntilIdle();
    TLabel *header = host.supporter->HeaderLabel();
    QVERIFY(header);
    PaintCounter headerPaints;
    // The label was created at the idle moment just past. The filter goes in before the loop runs
    // again, so that the label's first paint is counted.
    header->installEventFilter(&headerPaints);
    // The handler that builds the windows, watched: the header's paint comes first.
    const TIdleEvent buildWindows = host.app.OnIdle;
    // buildWindows is a copy of the handler the supporter left behind. The assignment that follows
    // replaces OnIdle, so without the copy the building step would be lost.
    QVERIFY(buildWindows);
    int paintsBeforeWindows = -1;
    // The wrapper notes the number of paints just before it lets the windows be built. A value
    // still at -1 means that it never ran, and 0 means that the header was not yet on screen; the
    // check for more than 0 excludes both.
    host.app.OnIdle = [&](TComponent *sender, bool &done) {
        paintsBeforeWindows = headerPaints.paints;
        buildWindows(sender, done);
    };
    RunUntilIdle();
    QVERIFY(paintsBeforeWindows > 0);
    QVERIFY(host.Help() && host.Tech());
    QVERIFY(!host.app.OnIdle);
}

void TestSetupSupporter::closingBeforeTheWindowsAreBuiltLeavesNoIdleHandler()
{
    Host host;
    host.InstallIdle();
    RunUntilIdle();
    QVERIFY(host.app.OnIdle);
    // The supporter goes between the two idle moments, when OnIdle holds the handler that would
    // build the windows. Its destructor has to take that handler out, or the next idle moment
    // would call into a deleted object.
    delete host.supporter;
    QVERIFY(!host.app.OnIdle);
    RunUntilIdle();
    QCOMPARE(host.HelpForms(), 0);
}

void TestSetupSupporter::idleHandlerLeavesDoneAsItCame()
{
    // Both values are tried because a handler that always wrote the same one would pass with the
    // other. Each round has a Host of its own, since the build runs only once per supporter.
    for (const bool given : {false, true}) {
        Host host;
        host.InstallIdle();
        bool done = given;
        // The handlers are called directly here, not through the loop, so that the value of done
        // can be seen before and after each of the two steps.
        host.supporter->AppIdle(&host.app, done);
        QCOMPARE(done, given);
        // The next idle moment's handler, which builds the windows.
        const TIdleEvent next = host.app.OnIdle;
        QVERIFY(next);
        next(&host.app, done);
        QCOMPARE(done, given);
        QVERIFY(!host.app.OnIdle);
        QVERIFY(host.Help());
    }
}

void TestSetupSupporter::helpWindowAppearsAboutATenthOfASecondLater()
{
    Host host;
    host.Start();
    QVERIFY(!host.Help()->isVisible());
    // The period is 100 ms. Stopping at 99 and then adding 1 pins the moment from both sides: not
    // early and not late.
    host.clock.WaitForMessages(99);
    QVERIFY(!host.Help()->isVisible());
    host.clock.WaitForMessages(1);
    QVERIFY(host.Help()->isVisible());
    QVERIFY(host.Help()->isActiveWindow());
    QVERIFY(!host.supporter->HelpPending());
    QVERIFY(host.clock.timers.empty()); // shown once, then the timer rests
    host.Help()->Hide();
    // The window was hidden by hand, and ten more periods must not bring it back. HelpPending is
    // false by now and no timer runs.
    host.clock.WaitForMessages(1000);
    QVERIFY(!host.Help()->isVisible());
}

void TestSetupSupporter::everyUpdateRestartsThePeriod_data()
{
    QTest::addColumn<bool>("byAssigningEvent");
    QTest::newRow("UpdateTimer") << false;
    QTest::newRow("assigning OnBeginCalib") << true;
}

void TestSetupSupporter::everyUpdateRestartsThePeriod()
{
    QFETCH(bool, byAssigningEvent);
    Host host;
    host.Start();
    // After 60 ms the period starts again. At 60 + 99 = 159 ms the window is still hidden, though
    // without the restart it would have come at 100 ms. It appears at 60 + 100 = 160 ms.
    host.clock.WaitForMessages(60);
    if (byAssigningEvent)
        host.supporter->SetOnBeginCalib([](TComponent *) {});
    else
        host.supporter->UpdateTimer();
    host.clock.WaitForMessages(99);
    QVERIFY(!host.Help()->isVisible());
    host.clock.WaitForMessages(1);
    QVERIFY(host.Help()->isVisible());
}

void TestSetupSupporter::refusedTimerIsReportedAndHelpStaysReachable()
{
    Host host;
    host.app.Title = QStringLiteral("Setup");
    // Timers are refused before the build starts, so the failure comes at the end of it, when the
    // timer for the help window is to be started. Exactly one box is expected, although Start runs
    // through two idle moments.
    host.clock.refuseTimers = true;
    host.Start();
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, QStringLiteral("Not enough timers available."));
    QCOMPARE(host.boxes.asked[0].caption, QStringLiteral("Setup"));
    // Everything but the timer was built, and the help waits in vain.
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), QStringLiteral("USB-RV2096 Series Settings Program"));
    // The help stays pending because no tick ever came. Waiting changes nothing, but the window
    // exists and can be shown by hand, as the last two lines do.
    QVERIFY(host.supporter->HelpPending());
    host.clock.WaitForMessages(1000);
    QVERIFY(!host.Help()->isVisible());
    host.Help()->Show();
    QVERIFY(host.Help()->isVisible());
}

void TestSetupSupporter::errorInTickIsShownAndTheGuideGoesOn()
{
    Host host;
    host.app.Title = QStringLiteral("Setup");
    // With calibration on, the supporter still needs a timer after the help window was shown. That
    // makes the tick start one again, which is the step this test lets fail.
    host.supporter->SetCalibrating(true);
    host.Start();
    TourProbe probe(host.form);
    AddBoardImage(host.form, probe.control);
    // The tick shows the help window, then cannot restart the timer that
    // the running calibration needs.
    host.clock.refuseTimers = true;
    host.clock.WaitForMessages(100);
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, QStringLiteral("Not enough timers available."));
    QVERIFY(host.Help()->isVisible());
    // The window was shown and marked as no longer pending before the restart failed, so the error
    // does not bring it up again. Calibrating stays true although no timer runs.
    QVERIFY(!host.supporter->HelpPending());
    QVERIFY(host.supporter->Calibrating());
    // The refused timer is not tried again by itself, so ten more periods bring no second box.
    host.clock.WaitForMessages(1000);
    QCOMPARE(host.boxes.asked.size(), 1);
    host.Help()->StartButton->click();
    QVERIFY(!host.Help()->isVisible());
    QCOMPARE(probe.clicks, 1);
}

void TestSetupSupporter::headerLabel()
{
    Host host;
    host.Start();
    TLabel *label = host.supporter->HeaderLabel();
    QCOMPARE(label->Name(), QStringLiteral("HeaderLabel"));
    QCOMPARE(label->Owner(), host.form);
    QCOMPARE(label->Parent(), host.form);
    QCOMPARE(label->Align(), TAlign::alTop);
    QCOMPARE(label->Alignment(), TAlignment::taCenter);
    // The wanted family may not be installed on the computer running the test. InstalledFamily
    // names the one to expect in its place, so the same check holds there.
    QCOMPARE(label->font().family(), InstalledFamily(QStringLiteral("Tahoma")));
    QCOMPARE(label->font().pointSize(), 18);
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(label->Caption(), QStringLiteral("USB-RV2096 Series Settings Program"));
    // Across the top, as high as its text.
    QCOMPARE(label->BoundsRect(), QRect(0, 0, host.form->ClientWidth(), label->fontMetrics().height()));
    // The window grows from 800 to 900 wide, and the label, aligned to the top, must follow the
    // new client width without a call of its own.
    host.form->SetBounds(100, 60, 900, 600);
    QCOMPARE(label->Width(), host.form->ClientWidth());
}

void TestSetupSupporter::headerCaptions_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("cardsFound");
    QTest::addColumn<QString>("caption");
    QTest::newRow("found, Series") << "USB-RV2096" << true << true << "USB-RV2096 Series Settings Program";
    QTest::newRow("found") << "USB-RV2096" << false << true << "USB-RV2096 Settings Program";
    QTest::newRow("none found, Series") << "USB-RV2096" << true << false << "No USB-RV2096 Series Card Found";
    QTest::newRow("none found") << "USB-RV2096" << false << false << "No USB-RV2096 Found";
    // An empty name leaves the space that follows it, so the caption begins with a blank instead
    // of being trimmed.
    QTest::newRow("no card name") << "" << true << true << " Series Settings Program";
}

void TestSetupSupporter::headerCaptions()
{
    QFETCH(QString, card);
    QFETCH(bool, series);
    QFETCH(bool, cardsFound);
    QFETCH(QString, caption);
    // The wording is checked on the function alone first, as the rows without cards do not go
    // through a window here. The other rows are then repeated with a supporter, to show that its
    // fields reach the function.
    QCOMPARE(HeaderCaption(card, series, cardsFound), caption);
    if (!cardsFound)
        return; // only a listing of the installed cards can find none
    Host host;
    host.supporter->CardNameA = card;
    host.supporter->bSeries = series;
    host.Start();
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), caption);
}

void TestSetupSupporter::activeCardNameIsUsedEverywhere()
{
    for (const bool useB : {false, true}) {
        Host host;
        // The two names share no text, so finding the inactive one anywhere on the page proves a
        // place that ignored UseCardNameB.
        host.supporter->CardNameA = QStringLiteral("ALPHA-1");
        host.supporter->CardNameB = QStringLiteral("BETA-2");
        host.supporter->UseCardNameB = useB;
        host.Start();
        const QString shown = useB ? QStringLiteral("BETA-2") : QStringLiteral("ALPHA-1");
        const QString hidden = useB ? QStringLiteral("ALPHA-1") : QStringLiteral("BETA-2");
        QCOMPARE(host.supporter->ActiveCardName(), shown);
        QCOMPARE(host.supporter->HeaderLabel()->Caption(), shown + QStringLiteral(" Series Settings Program"));
        const QString page = host.Help()->HelpRich->Text();
        QVERIFY(page.startsWith(QStringLiteral("KORVAN ") + shown + QStringLiteral(" Series Settings Program\n")));
        QVERIFY(!page.contains(hidden));
    }
}

void TestSetupSupporter::helpWindow()
{
    Host host;
    host.Start();
    THelpForm *help = host.Help();
    QCOMPARE(help->Owner(), host.form);
    QCOMPARE(help->Caption(), QStringLiteral("Instructions for Settings utility"));
    QCOMPARE(help->FormStyle(), TFormStyle::fsStayOnTop);
    // Above the main window only, as a window that belongs to it (tst_form).
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(help->Position, TPosition::poMainFormCenter);
    QCOMPARE(help->BorderStyle(), TFormBorderStyle::bsSizeable);

    QCOMPARE(help->HelpLabel->Name(), QStringLiteral("HelpLabel"));
    QCOMPARE(help->HelpLabel->Caption(), QStringLiteral("How to use this program"));
    QCOMPARE(help->HelpLabel->Align(), TAlign::alTop);
    QCOMPARE(help->HelpLabel->Alignment(), TAlignment::taCenter);
    QCOMPARE(help->HelpLabel->font().family(), InstalledFamily(QStringLiteral("Verdana")));
    QCOMPARE(help->HelpLabel->font().pointSize(), 12);
    QVERIFY(help->HelpLabel->font().bold());

    QCOMPARE(help->HelpRich->Name(), QStringLiteral("HelpRich"));
    QVERIFY(help->HelpRich->ReadOnly());
    QCOMPARE(help->HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help->HelpRich->viewport()->palette().color(QPalette::Base), QColor(0xDD, 0xDD, 0xDD));
    // Read as RTF: the text without its control words, the heading bold and large.
    QCOMPARE(help->HelpRich->Text(), WithoutTrailingBreaks(HelpPageText()));
    // The first fragment of the first block is the heading. Its bold 16-point format can only be
    // there if the page was read as rich text instead of being shown as plain characters.
    const QTextCharFormat heading = help->HelpRich->document()->firstBlock().begin().fragment().charFormat();
    QVERIFY(heading.font().bold());
    QCOMPARE(heading.font().pointSizeF(), 16.0);

    QCOMPARE(help->StartButton->Name(), QStringLiteral("StartButton"));
    QCOMPARE(help->StartButton->Caption(), QStringLiteral("Start"));
    // Start is the default and the cancel button at once, so both Enter and Esc press it.
    // startHidesAndStartsTheTour relies on this.
    QVERIFY(help->StartButton->Default());
    QVERIFY(help->StartButton->Cancel());
    QCOMPARE(help->StartButton->TabOrder(), 0);
    // The focus can only be checked once the window is on screen, and that takes the first tick
    // after 100 ms.
    host.clock.WaitForMessages(100);
    QCOMPARE(QApplication::focusWidget(), help->StartButton);
}

void TestSetupSupporter::helpWindowSizes_data()
{
    // The sizes follow from 305 x 138 times the smaller of width / 800 and height / 450, but at
    // least 1. For 1024 x 768 that is 1.28, giving 390.4 and 176.64, rounded to 390 x 177.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    QTest::newRow("800 x 600: as built") << QSize(800, 600) << QSize(305, 138);
    QTest::newRow("640 x 480: never shrunk") << QSize(640, 480) << QSize(305, 138);
    QTest::newRow("1024 x 768: 1.28") << QSize(1024, 768) << QSize(390, 177);
    QTest::newRow("1920 x 1080: 2.4") << QSize(1920, 1080) << QSize(732, 331);
    // Here 1920 / 800 is 2.4 but 600 / 450 is only 1.333, so the height limits the factor: 305 and
    // 138 become 406.67 and 184, that is 407 x 184.
    QTest::newRow("1920 x 600: height decides") << QSize(1920, 600) << QSize(407, 184);
    // The factor is 2.5 and 305 x 2.5 is 762.5, exactly between two pixels. Rounding a half to the
    // even number gives 762, where rounding up would give 763.
    QTest::newRow("2000 x 1125: halves to even") << QSize(2000, 1125) << QSize(762, 345);
}

void TestSetupSupporter::helpWindowSizes()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    Host host(screen);
    host.Start();
    host.clock.WaitForMessages(100);
    THelpForm *help = host.Help();
    QVERIFY(help->isVisible());
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), client);
    // The page keeps its distances from the four edges, the button its
    // distance from the bottom, in the middle.
    QCOMPARE(help->HelpRich->BoundsRect(), QRect(0, 24, client.width(), client.height() - 24 - 41));
    // The button keeps its 173 x 25 at any factor; only its place changes. The 41 pixels left
    // under the page are an 8-pixel gap, the 25 of the button and 8 below it. With a client height
    // of 177 the button's top is at 144.
    const QRect button = help->StartButton->BoundsRect();
    QCOMPARE(button.size(), QSize(173, 25));
    QCOMPARE(button.top(), client.height() - 8 - 25);
    // Window and button widths can differ by an odd number, so exact centring is not always
    // possible. At 390 wide the spare 217 pixels give 108 on the left and 109 on the right; twice
    // 108 plus 173 is 389, one off, which is allowed.
    QVERIFY2(qAbs(2 * button.left() + 173 - client.width()) <= 1, qPrintable(QString::number(button.left())));
    QCOMPARE(help->HelpLabel->Width(), client.width());
}

void TestSetupSupporter::helpWindowCentredOnMainWindow()
{
    Host host(QSize(1280, 1024));
    // The main window is away from the middle of the 1280 x 1024 screen, so a help window centred
    // on the screen instead would fail.
    host.form->SetBounds(200, 100, 900, 700);
    host.Start();
    THelpForm *help = host.Help();
    // Built for an 800 x 450 screen, then enlarged 1.6 times.
    QCOMPARE(QSize(help->ClientWidth(), help->ClientHeight()), QSize(488, 221));
    host.clock.WaitForMessages(100);
    const QRect outer = help->BoundsRect();
    // Centring goes by the outer size, frame included, and not by the 488 x 221 client area. The
    // position can only be read after the tick that first shows the window.
    QCOMPARE(outer.topLeft(), QPoint(200 + (900 - outer.width()) / 2, 100 + (700 - outer.height()) / 2));
}

void TestSetupSupporter::helpWindowReopensWhereItWasLeft_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("close box") << true;
    QTest::newRow("Start") << false;
}

void TestSetupSupporter::helpWindowReopensWhereItWasLeft()
{
    QFETCH(bool, closeBox);
    Host host(QSize(1280, 1024));
    host.form->SetBounds(200, 100, 900, 700);
    host.Start();
    host.clock.WaitForMessages(100);
    THelpForm *help = host.Help();
    QVERIFY(help && QTest::qWaitForWindowExposed(help));
    // The new place lies 150 pixels left of and 90 below the centred one, so a window that is
    // centred again on reopening is caught.
    const QRect left = help->BoundsRect().translated(-150, 90);
    // The move goes through the native window, as when a user drags it, and not through SetBounds.
    // The form only learns of it by an event, which is why the next line waits for the new bounds
    // instead of comparing at once.
    help->windowHandle()->setFramePosition(left.topLeft());
    QTRY_COMPARE(help->BoundsRect(), left);
    // Both ways of leaving the window are covered. Centring must apply to the first showing only,
    // whichever way the window was hidden.
    if (closeBox)
        help->close();
    else
        help->StartButton->Click();
    QVERIFY(!help->isVisible());
    help->Show(); // what "H&ow to use this program" does
    QCOMPARE(help->BoundsRect(), left);
}

void TestSetupSupporter::startHidesAndStartsTheTour_data()
{
    QTest::addColumn<int>("key");
    // Key 0 stands for no key: that row clicks the button with the mouse instead.
    QTest::newRow("click") << 0;
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestSetupSupporter::startHidesAndStartsTheTour()
{
    QFETCH(int, key);
    Host host;
    TourProbe notFirst(host.form);
    TourProbe first(host.form);
    TourProbe second(host.form);
    // The label gets the form as parent before the images do, so it comes first among the form's
    // controls. The search has to pass over it because of its type, and then stop at the first
    // board image.
    notFirst.control->SetParent(host.form); // a control that is no board image comes before
    AddBoardImage(host.form, first.control);
    AddBoardImage(host.form, second.control);
    host.Start();
    host.clock.WaitForMessages(100);
    THelpForm *help = host.Help();
    QVERIFY(help->isActiveWindow());
    // The key goes to the window and not to the button, so the press has to arrive through the
    // button's Default or Cancel property and not through the focus.
    if (key)
        QTest::keyClick(help, Qt::Key(key));
    else
        QTest::mouseClick(help->StartButton, Qt::LeftButton);
    QVERIFY(!help->isVisible());
    QCOMPARE(first.clicks, 1);
    QCOMPARE(second.clicks, 0);
    QCOMPARE(notFirst.clicks, 0);
}

void TestSetupSupporter::startWithoutBoardImageOnlyHides()
{
    Host host;
    host.Start();
    host.clock.WaitForMessages(100);
    // With no board image on the form there is no tour to start. That is a normal case: the window
    // closes and no error box comes.
    host.Help()->StartButton->click();
    QVERIFY(!host.Help()->isVisible());
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::closeBoxOnlyHidesTheHelpWindow()
{
    Host host;
    host.Start();
    host.clock.WaitForMessages(100);
    THelpForm *help = host.Help();
    // On this 1024 x 768 screen the window was enlarged 1.28 times. The size is remembered to show
    // that reopening does not enlarge it again.
    const QSize size = help->BoundsRect().size();
    help->Close();
    QVERIFY(!help->isVisible());
    QCOMPARE(host.Help(), help);
    // Closing a window other than the main one must not end the application.
    QVERIFY(!host.app.Terminated());
    help->Show();
    QCOMPARE(help->HelpRich->Text(), WithoutTrailingBreaks(HelpPageText()));
    QCOMPARE(help->BoundsRect().size(), size);
}

void TestSetupSupporter::techWindow()
{
    Host host;
    host.Start();
    TTechForm *tech = host.Tech();
    QCOMPARE(tech->Owner(), host.form);
    QCOMPARE(tech->Name(), QStringLiteral("TechForm"));
    QCOMPARE(tech->Caption(), QStringLiteral("Technical Support"));
    QCOMPARE(tech->FormStyle(), TFormStyle::fsStayOnTop);
    QCOMPARE(tech->Position, TPosition::poDefaultPosOnly);
    QVERIFY(!tech->isVisible());
    host.clock.WaitForMessages(100);
    QVERIFY(!tech->isVisible()); // only the help window shows by itself

    QCOMPARE(tech->TechMemo->Name(), QStringLiteral("TechMemo"));
    QVERIFY(tech->TechMemo->ReadOnly());
    QCOMPARE(tech->TechMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Two paragraphs with an empty line between them.
    const QStringList lines = tech->TechMemo->Lines().ToList();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("There are several ways")));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].startsWith(QStringLiteral("In order to provide")));
    QCOMPARE(tech->CloseButton->Name(), QStringLiteral("CloseButton"));
    QCOMPARE(tech->CloseButton->Caption(), QStringLiteral("Close"));
    QVERIFY(tech->CloseButton->Cancel());
    QVERIFY(!tech->CloseButton->Default());
    QCOMPARE(tech->CloseButton->TabOrder(), 0);

    // Fitted: the 8-pixel margin is gone; the button then centred.
    QCOMPARE(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
    QCOMPARE(tech->TechMemo->BoundsRect(), QRect(0, 0, 305, 89));
    // The figures fit together: the memo ends at 89, an 8-pixel gap follows, and 97 + 25 = 122 is
    // the client height. In the width (305 - 73) / 2 = 116.
    QCOMPARE(tech->CloseButton->BoundsRect(), QRect(116, 97, 73, 25));

    // No scaling for the screen; the memo grows with the window, the button stays centred at the bottom.
    tech->Show();
    // Both directions grow by 100. The memo takes it all, 305 x 89 becoming 405 x 189, while the
    // button moves down by 100 to 197 and right by 50 to (405 - 73) / 2 = 166.
    tech->SetClientWidth(405);
    tech->SetClientHeight(222);
    QCOMPARE(tech->TechMemo->BoundsRect(), QRect(0, 0, 405, 189));
    QCOMPARE(tech->CloseButton->BoundsRect(), QRect(166, 197, 73, 25));
}

void TestSetupSupporter::techSupportText_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("callHow");
    QTest::addColumn<QString>("text");
    const QString first = QStringLiteral(
        "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
        "the manual. However, some questions require personal assistance, and %1 stands ready to provide that "
        "help. You can call us %2 for any of your product questions.");
    const QString second = QStringLiteral(
        "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
        "call, and have the %1 product manual and Softkit CD at hand.");
    // The two-argument form of arg puts in both values in one step, so a percent sign followed by
    // a digit in the company name would not be taken as a place for the phrase.
    const auto text = [&](const QString &company, const QString &callHow) {
        return first.arg(company, callHow) + QStringLiteral("\r\n\r\n") + second.arg(company);
    };
    QTest::newRow("stored values") << "KORVAN" << "weekdays at 555-0100" << text("KORVAN", "weekdays at 555-0100");
    QTest::newRow("no company") << "" << "weekdays at 555-0100" << text("", "weekdays at 555-0100");
    QTest::newRow("no phrase") << "KORVAN" << "" << text("KORVAN", "");
}

void TestSetupSupporter::techSupportText()
{
    QFETCH(QString, company);
    QFETCH(QString, callHow);
    QFETCH(QString, text);
    QCOMPARE(TechSupportText(company, callHow), text);
    if (company.isEmpty()) // two adjacent spaces where the name would stand, twice
        QCOMPARE(text.count(QStringLiteral("and  stands")) + text.count(QStringLiteral("the  product")), 2);
    Host host;
    host.supporter->CompanyName = company;
    host.supporter->CallHow = callHow;
    host.Start();
    // Splitting at the line breaks gives three lines, of which the middle one is empty. The memo
    // must hold that empty line as well.
    QCOMPARE(host.Tech()->TechMemo->Lines().ToList(), text.split(QStringLiteral("\r\n")));
}

void TestSetupSupporter::techWindowCloses_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Close") << false;
    QTest::newRow("Esc") << true;
}

void TestSetupSupporter::techWindowCloses()
{
    QFETCH(bool, byEsc);
    Host host;
    host.Start();
    TTechForm *tech = host.Tech();
    tech->Show();
    // Keys and focus only mean something in an active window, so the test waits for that before it
    // looks at the focus.
    QVERIFY(QTest::qWaitForWindowActive(tech));
    QCOMPARE(QApplication::focusWidget(), tech->CloseButton); // first in the tab order
    if (byEsc)
        QTest::keyClick(tech, Qt::Key_Escape);
    else
        QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
    QVERIFY(!tech->isVisible());
    // Closing only hides the window: the supporter still returns the same form, and its text is
    // there when it is shown again.
    QCOMPARE(host.Tech(), tech);
    tech->Show();
    QCOMPARE(tech->TechMemo->Lines().Count(), 3);
}

void TestSetupSupporter::noMainWindowIsReported()
{
    FakeClock clock;
    ScriptedBoxes boxes;
    int argc = 1;
    // The application gets no form and the supporter no owner, so there is nowhere to put the
    // label and the windows.
    TApplication app(argc, kArgv);
    TSetupSupporter supporter(nullptr);
    app.OnIdle = [&](TComponent *sender, bool &done) { supporter.AppIdle(sender, done); };
    RunUntilIdle();
    // The build fails once with one box and is not tried again at further idle moments. The help
    // does not become pending either, so no timer is started for a window that does not exist.
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY(!supporter.HelpForm());
    QVERIFY(!supporter.HelpPending());
}

void TestSetupSupporter::pciWindow()
{
    // The simulated driver reports one card. The variable is set before the build, because the
    // count is wanted during the build.
    ScopedEnv cards("QIXWDM_SIM", "1");
    Host host;
    host.ListCards({QStringLiteral("PCI-AD8 at slot 3")});
    host.Start();
    TPCIForm *window = host.Cards();
    QVERIFY(window);
    // On screen from start-up, before the help window's turn.
    QVERIFY(window->isVisible());
    QVERIFY(!host.Help()->isVisible());
    QCOMPARE(window->Owner(), host.form);
    QCOMPARE(host.form->FindComponent(QStringLiteral("PCIForm")), window);
    QCOMPARE(window->Caption(), QStringLiteral("USB-RV2096 Cards installed"));
    QCOMPARE(window->FormStyle(), TFormStyle::fsStayOnTop);
    // Above the main window only, as a window that belongs to it (tst_form).
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window->Position, TPosition::poDefaultPosOnly);

    TMemo *memo = window->PCIMemo;
    QCOMPARE(memo->Name(), QStringLiteral("PCIMemo"));
    QCOMPARE(memo->font().family(), InstalledFamily(QStringLiteral("Tahoma")));
    QCOMPARE(memo->font().pointSize(), 10);
    QVERIFY(memo->font().bold());
    QVERIFY(memo->ReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(window->CloseButton->Name(), QStringLiteral("CloseButton"));
    QCOMPARE(window->CloseButton->Caption(), QStringLiteral("Close"));
    QVERIFY(window->CloseButton->Cancel());
    QCOMPARE(window->CloseButton->TabOrder(), 0);

    // Fitted from the margins they were placed with; the button, centred on
    // the window as first made, is not centred again.
    QCOMPARE(QSize(window->ClientWidth(), window->ClientHeight()), QSize(305, 122));
    QCOMPARE(memo->BoundsRect(), QRect(0, 0, 305, 89));
    // The memo ends at 89 and the button starts 8 pixels below it, as in the support window.
    // Centring on the final width would give 116; the left edge stays at 115 because it was worked
    // out before the window was fitted.
    QCOMPARE(window->CloseButton->BoundsRect(), QRect(115, 97, 73, 25));
    // The memo grows with the window; the button keeps its distance from the
    // bottom and its place against the middle.
    window->SetClientWidth(405);
    // The window is 100 wider and 100 higher. The button moves by half of the added width, 115 +
    // 50 = 165, and by all of the added height, 97 + 100 = 197.
    window->SetClientHeight(222);
    QCOMPARE(memo->BoundsRect(), QRect(0, 0, 405, 189));
    QCOMPARE(window->CloseButton->BoundsRect(), QRect(165, 197, 73, 25));
}

void TestSetupSupporter::pciWindowCloses_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Close") << false;
    QTest::newRow("Esc") << true;
}

void TestSetupSupporter::pciWindowCloses()
{
    QFETCH(bool, byEsc);
    ScopedEnv cards("QIXWDM_SIM", "2");
    Host host;
    // Without this menu the supporter would have nowhere to put the entry that reopens the window,
    // and the second half of the test needs that entry.
    host.AddMenu({QStringLiteral("&File")});
    host.ListCards({QStringLiteral("first"), QStringLiteral("second")});
    host.Start();
    TPCIForm *window = host.Cards();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->CloseButton);
    if (byEsc)
        QTest::keyClick(window, Qt::Key_Escape);
    else
        QTest::mouseClick(window->CloseButton, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // The File menu's entry shows it again, with the same text, in front.
    TMenuItem *entry = host.form->Menu()->Items()->Items(0)->Items(0);
    // Triggering the action takes the same way as a choice from the menu, without opening the menu
    // on screen.
    entry->Action()->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->PCIMemo->Lines().ToList(), QStringList({"first", "second"}));
    // Two cards were asked for during the build, and the count is still two: reopening shows the
    // stored text and does not ask the driver or the host again.
    QCOMPARE(host.askedCards.size(), 2);
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::displayEntryGoesFirstUnderFile_data()
{
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<int>("fileMenu"); // where the entry goes; -1 for nowhere
    // The entry goes only under a top-level caption that is exactly "&File", and under the first
    // one if there are two. Another place for the ampersand or other letter case does not count.
    QTest::newRow("&File") << QStringList{"&File", "&Help"} << 0;
    QTest::newRow("after another menu") << QStringList{"&Edit", "&File"} << 1;
    QTest::newRow("the first of two") << QStringList{"&File", "&File"} << 0;
    QTest::newRow("File without the ampersand") << QStringList{"File", "&Help"} << -1;
    QTest::newRow("&file in lower case") << QStringList{"&file"} << -1;
    QTest::newRow("F&ile") << QStringList{"F&ile"} << -1;
    QTest::newRow("no menu bar") << QStringList{} << -1;
}

void TestSetupSupporter::displayEntryGoesFirstUnderFile()
{
    QFETCH(QStringList, menus);
    QFETCH(int, fileMenu);
    Host host;
    if (!menus.isEmpty())
        host.AddMenu(menus);
    // The handler is there but answers "" for any card. The entry must appear even though nothing
    // is found, as it reopens a window that then says so.
    host.ListCards({});
    host.Start();
    for (int i = 0; i < menus.size(); ++i) {
        TMenuItem *menu = host.form->Menu()->Items()->Items(i);
        // Menus that are not the chosen one must still hold just their "&Exit". With -1 that goes
        // for the whole menu bar.
        if (i != fileMenu) {
            QCOMPARE(Captions(menu), QStringList{"&Exit"});
            continue;
        }
        QCOMPARE(Captions(menu), QStringList({"Display USB-RV2096 Cards Installed", "&Exit"}));
        TMenuItem *entry = menu->Items(0);
        QCOMPARE(entry->Name(), QStringLiteral("DisplayPCI"));
        // The entry is owned by the menu item that holds it, not by the form as the items made in
        // AddMenu are.
        QCOMPARE(entry->Owner(), menu);
    }
    // The rest is built all the same.
    QVERIFY(host.Cards() && host.Cards()->isVisible());
    QCOMPARE(TextOf(host.Cards()->PCIMemo), QStringLiteral("No Card Found"));
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), QStringLiteral("No USB-RV2096 Series Card Found"));
    QVERIFY(host.supporter->HelpPending());
}

void TestSetupSupporter::cardListing_data()
{
    QTest::addColumn<QByteArray>("count"); // QIXWDM_SIM; empty for unset
    QTest::addColumn<bool>("series");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("lines"); // empty for the no-card text
    QTest::addColumn<QString>("header");
    const QString found = QStringLiteral("USB-RV2096 Series Settings Program");
    const QString none = QStringLiteral("No USB-RV2096 Series Card Found");
    QTest::newRow("one card") << QByteArray("1") << true << QStringList{"PCI-AD8 #0"} << 1
                              << QStringList{"PCI-AD8 #0"} << found;
    // An empty answer still counts as asked but gives no line: three calls leave two lines, with
    // no blank one between them.
    QTest::newRow("3, the second empty") << QByteArray("3") << true << QStringList{"card 0", "", "card 2"} << 3
                                         << QStringList{"card 0", "card 2"} << found;
    QTest::newRow("3, only the last") << QByteArray("3") << false << QStringList{"", "", "card 2"} << 3
                                      << QStringList{"card 2"} << "USB-RV2096 Settings Program";
    // What decides is the answers, not the driver's count. Two cards that both answer with nothing
    // give the same text and header as no card.
    QTest::newRow("2, both empty") << QByteArray("2") << true << QStringList{"", ""} << 2 << QStringList{} << none;
    QTest::newRow("2, both empty, no Series") << QByteArray("2") << false << QStringList{"", ""} << 2
                                              << QStringList{} << "No USB-RV2096 Found";
    QTest::newRow("0") << QByteArray("0") << true << QStringList{"never"} << 0 << QStringList{} << none;
    // A negative count must be treated like 0, with no call to the handler. The answer "never"
    // would show up in the memo if a call were made.
    QTest::newRow("negative") << QByteArray("-2") << true << QStringList{"never"} << 0 << QStringList{} << none;
    QTest::newRow("unset") << QByteArray() << true << QStringList{"never"} << 0 << QStringList{} << none;
}

void TestSetupSupporter::cardListing()
{
    QFETCH(QByteArray, count);
    QFETCH(bool, series);
    QFETCH(QStringList, answers);
    QFETCH(int, asked);
    QFETCH(QStringList, lines);
    QFETCH(QString, header);
    ScopedEnv cards("QIXWDM_SIM", count);
    // ScopedEnv has just set the variable to an empty value, which is not the same as unset, so
    // this row removes it. The destructor still puts back what was there before.
    if (count.isEmpty())
        qunsetenv("QIXWDM_SIM");
    // A driver that answers, even with no card, is no broken installation.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("no card can be listed")));
    Host host;
    host.supporter->bSeries = series;
    host.ListCards(answers);
    host.Start();
    QVERIFY(LLQIXWDM::GetNumCards); // the library was found and bound
    // The expected calls are 0, 1, 2 and so on up to asked - 1: each card once and in ascending
    // order.
    QList<int32_t> cardsAsked;
    for (int32_t card = 0; card < asked; ++card)
        cardsAsked << card;
    QCOMPARE(host.askedCards, cardsAsked);
    // Each call names the supporter as its sender, so the expected list holds it asked times.
    QCOMPARE(host.askedBy, QList<TComponent *>(asked, host.supporter));
    TMemo *memo = host.Cards()->PCIMemo;
    if (lines.isEmpty())
        QCOMPARE(TextOf(memo), QStringLiteral("No Card Found"));
    else
        QCOMPARE(memo->Lines().ToList(), lines);
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), header);
    // The help window must still get its turn after a listing, whether or not a card was found.
    host.clock.WaitForMessages(100);
    QVERIFY(host.Help()->isVisible());
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::listingWithBrokenDriver_data()
{
    QTest::addColumn<QByteArray>("build");
    // The texts are regular expressions, not plain strings, because the second one contains a path
    // that differs from computer to computer. Dots and brackets are escaped for this reason.
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("othersBound");
    QTest::newRow("no library")
        << QByteArray("none")
        << "the PCI driver library libqixwdm\\.so could not be loaded "
           "\\(libqixwdm\\.so: cannot open shared object file: No such file or directory\\)"
        << false;
    QTest::newRow("no GetNumCards")
        << QByteArray("without_getnumcards")
        << "the PCI driver library /\\S+/libqixwdm\\.so has no entry point GetNumCards" << true;
}

// Both still list no card, as for a computer without one, but the help page
// and a line on standard error say that the driver is what is missing.
void TestSetupSupporter::listingWithBrokenDriver()
{
    QFETCH(QByteArray, build);
    QFETCH(QString, problem);
    QFETCH(bool, othersBound);
    // Loading is once per process: CTest runs this case once for each
    // broken driver, finding only that one (see CMakeLists.txt).
    if (qEnvironmentVariable("QIXWDM_BUILD").toLatin1() != build)
        QSKIP("needs a process that finds this driver build, which CTest gives it");
    // The driver would report three cards if it could be asked. The empty listing is thus due to
    // the missing driver and not to a count of 0.
    ScopedEnv cards("QIXWDM_SIM", "3");
    Host host;
    host.AddMenu({QStringLiteral("&File")});
    host.ListCards({QStringLiteral("never")});
    // The expected warning has to be announced before Start, which causes it. QTest then fails the
    // case if no message matches, so this line also checks that the warning is written.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^tst_setupsupporter: ") + problem
                                            + QStringLiteral("; no card can be listed$")));
    host.Start();
    QVERIFY(!LLQIXWDM::GetNumCards && !LLQIXWDM::DriverBound);
    // With one entry point missing the library is loaded and the other functions are bound, yet
    // DriverBound stays false. A partly bound driver is thus treated as no driver for the listing.
    QCOMPARE(LLQIXWDM::QueryCardInfo != nullptr, othersBound);
    QVERIFY(host.askedCards.isEmpty());
    QVERIFY(host.Cards()->isVisible());
    // The second entry beside "&Exit" is the one that shows the card window: it is added even
    // without a driver, and the help text checked below refers to it.
    QCOMPARE(host.form->Menu()->Items()->Items(0)->Count(), 2);
    QCOMPARE(TextOf(host.Cards()->PCIMemo), QStringLiteral("No Card Found"));
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), QStringLiteral("No USB-RV2096 Series Card Found"));
    QVERIFY(host.Help()->HelpRich->Text().endsWith(
        QStringLiteral("click \"Display USB-RV2096 Cards Installed\" under the File menu. The USB-RV2096 driver is "
                       "missing, so no card can be listed: install it, then run this program again.")));
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::errorInCardHandlerEndsTheBuild()
{
    ScopedEnv cards("QIXWDM_SIM", "3");
    Host host;
    host.app.Title = QStringLiteral("Setup");
    host.supporter->OnGetCardString = [&](TComponent *, int32_t card) -> QString {
        host.askedCards << card;
        // Card 0 has been listed by now, card 1 fails and card 2 would come next. The calls 0 and
        // 1 show that the first error ends the listing.
        if (card == 1)
            throw std::runtime_error("Card 1 does not answer");
        return QStringLiteral("card %1").arg(card);
    };
    host.Start();
    QCOMPARE(host.boxes.asked.size(), 1);
    // The box text is the exception's message with a full stop added; the message itself has none.
    QCOMPARE(host.boxes.asked[0].text, QStringLiteral("Card 1 does not answer."));
    QCOMPARE(host.boxes.asked[0].caption, QStringLiteral("Setup"));
    QCOMPARE(host.askedCards, QList<int32_t>({0, 1}));
    // What was listed stays; the header caption and the help window's turn never come.
    QCOMPARE(host.Cards()->PCIMemo->Lines().ToList(), QStringList{"card 0"});
    QCOMPARE(host.supporter->HeaderLabel()->Caption(), QString());
    QVERIFY(!host.supporter->HelpPending());
    // No timer was started for the help window, as the error came before that step, so waiting ten
    // periods must not show it.
    host.clock.WaitForMessages(1000);
    QVERIFY(!host.Help()->isVisible());
    QCOMPARE(host.boxes.asked.size(), 1);
}

void TestSetupSupporter::helpPageNamesTheDisplayEntry_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<bool>("menu");
    QTest::newRow("no listing") << false << false << true;
    QTest::newRow("listing") << true << false << true;
    // Without a File menu no entry can be added, but the page gets the paragraph all the same.
    // This row therefore differs from the one before only in the menu.
    QTest::newRow("listing, no File menu") << true << false << false;
    QTest::newRow("listing, second card name") << true << true << true;
}

void TestSetupSupporter::helpPageNamesTheDisplayEntry()
{
    QFETCH(bool, listing);
    QFETCH(bool, useB);
    QFETCH(bool, menu);
    Host host;
    host.supporter->CardNameB = QStringLiteral("PCI-AD8");
    host.supporter->UseCardNameB = useB;
    if (menu)
        host.AddMenu({QStringLiteral("&File")});
    if (listing)
        host.ListCards({});
    host.Start();
    const QString card = useB ? QStringLiteral("PCI-AD8") : QStringLiteral("USB-RV2096");
    const QString entry = QStringLiteral("Display ") + card + QStringLiteral(" Cards Installed");
    const QString paragraph = QStringLiteral("To see a list of ") + card + QStringLiteral(" cards installed, click \"")
        + entry + QStringLiteral("\" under the File menu.\n\n");
    const QString page = host.Help()->HelpRich->Text();
    // HelpPageText is written for USB-RV2096, so the name is exchanged for the active card before
    // comparing. The paragraph is added only with a listing, and its closing line breaks are taken
    // off again because the control's text does not end with them.
    QCOMPARE(page, WithoutTrailingBreaks(listing ? HelpPageText().replace(QStringLiteral("USB-RV2096"), card) + paragraph
                                                : HelpPageText()));
    if (!listing)
        return;
    QCOMPARE(host.Cards()->Caption(), card + QStringLiteral(" Cards installed"));
    if (menu)
        QCOMPARE(host.form->Menu()->Items()->Items(0)->Items(0)->Caption(), entry);
}

void TestSetupSupporter::calibratingRunsTheTimer()
{
    Host host;
    int passes = 0;
    host.supporter->SetOnBeginCalib([&](TComponent *) { ++passes; });
    Readings readings;
    // Channel 0 reads well, so no pass counts as a total failure. Otherwise a box would interrupt
    // the rhythm being measured.
    readings.clearOn = 0;
    host.supporter->OnGetCalibString = readings.Handler();
    // Assigning OnBeginCalib restarts the period only if something needs the timer. Here neither
    // help nor calibration does, so no timer exists yet.
    QVERIFY(host.clock.timers.empty());
    host.supporter->SetCalibrating(true);
    QVERIFY(host.supporter->Calibrating());
    QCOMPARE(host.clock.timers.size(), size_t(1));
    QCOMPARE(host.clock.timers[0].period, 100);
    // Setting it again restarts nothing: the passes keep their rhythm.
    host.clock.WaitForMessages(60);
    host.supporter->SetCalibrating(true);
    // 60 + 39 = 99 ms after the first start there is no pass yet, and one more millisecond brings
    // it. Had the second call restarted the period, the first pass would have come only at 160 ms.
    host.clock.WaitForMessages(39);
    QCOMPARE(passes, 0);
    host.clock.WaitForMessages(1);
    QCOMPARE(passes, 1);
    // Three more periods bring three more passes, so the count goes from 1 to 4.
    host.clock.WaitForMessages(300);
    QCOMPARE(passes, 4);
    host.supporter->SetCalibrating(false);
    QVERIFY(host.clock.timers.empty());
    host.clock.WaitForMessages(1000);
    QCOMPARE(passes, 4);
}

void TestSetupSupporter::helpTickComesBeforeCalibration()
{
    Host host;
    Readings readings;
    readings.clearOn = 0;
    host.supporter->OnGetCalibString = readings.Handler();
    // Help and calibration both want the tick here. The first one, at 100 ms, only shows the help
    // window; the second, at 200 ms, does the first pass.
    host.supporter->SetCalibrating(true);
    host.Start();
    host.clock.WaitForMessages(100);
    QVERIFY(host.Help()->isVisible());
    QVERIFY(readings.channels.isEmpty());
    host.clock.WaitForMessages(100);
    QCOMPARE(readings.channels, QList<int>({0, 1, 2, 3}));
}

void TestSetupSupporter::passReadsEveryChannel_data()
{
    QTest::addColumn<int>("clearOn");
    QTest::addColumn<QList<bool>>("flags"); // ItsAllBad as each channel's call finds it
    // A pass starts with the flag at true, and a call sees only what earlier channels did to it.
    // Channel 3 clears it in the last call, so all four calls find true and yet the pass is no
    // failure.
    QTest::newRow("only channel 3 reads well") << 3 << QList<bool>{true, true, true, true};
    QTest::newRow("channel 0 reads well") << 0 << QList<bool>{true, false, false, false};
    QTest::newRow("channel 1 reads well") << 1 << QList<bool>{true, true, false, false};
}

void TestSetupSupporter::passReadsEveryChannel()
{
    QFETCH(int, clearOn);
    QFETCH(QList<bool>, flags);
    Host host;
    // Two sets are registered so that each step can be checked on both: one reading per channel
    // has to fill two views.
    CalibSet first(host.form, 4);
    CalibSet second(host.form, 4);
    host.supporter->AddCalibControls(first.Rec());
    host.supporter->AddCalibControls(second.Rec());
    QCOMPARE(host.supporter->CalibControls().size(), size_t(2));
    QCOMPARE(host.supporter->CalibControls()[1].ChannelView, &second.view);
    QStringList order; // what happened, in order
    host.supporter->SetOnBeginCalib([&](TComponent *sender) {
        QCOMPARE(sender, host.supporter);
        order << QStringLiteral("begin");
    });
    Readings readings;
    readings.clearOn = clearOn;
    // The checks run inside the pass, at the moment a channel is asked for. That is the only time
    // at which the order of hiding, reading and writing can be seen.
    readings.onRead = [&](int channel) {
        // The hidden controls went before the first reading; each line is
        // written before the next channel is read.
        QVERIFY(!first.hidden->Visible() && !second.hidden->Visible());
        if (channel > 0) {
            QCOMPARE(first.view->Lines().Strings(channel - 1), QStringLiteral("Channel %1\treading %1").arg(channel - 1));
            QCOMPARE(second.view->Lines().Strings(channel - 1), first.view->Lines().Strings(channel - 1));
        }
        // The current channel is already in the list, so sizes 1 to 4 mean the first pass. Its own
        // line is still empty then; in later passes it holds the text of the pass before.
        if (readings.channels.size() <= 4) // the first pass
            QCOMPARE(first.view->Lines().Strings(channel), QString());
        order << QStringLiteral("read %1").arg(channel);
    };
    host.supporter->OnGetCalibString = readings.Handler();
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(100);
    // OnBeginCalib comes once, ahead of the four readings, and not once per channel.
    QCOMPARE(order, QStringList({"begin", "read 0", "read 1", "read 2", "read 3"}));
    QCOMPARE(readings.flags, flags);
    const QStringList lines{"Channel 0\treading 0", "Channel 1\treading 1", "Channel 2\treading 2",
                            "Channel 3\treading 3"};
    QCOMPARE(first.view->Lines().ToList(), lines);
    QCOMPARE(second.view->Lines().ToList(), lines);
    // No failure: the calibration runs on, a pass every tenth of a second.
    QVERIFY(host.boxes.asked.isEmpty());
    QVERIFY(host.supporter->Calibrating());
    QCOMPARE(first.button->Caption(), QStringLiteral("Stop"));
    // The host shows the control again between two passes, and the next pass must hide it once
    // more, not only the first.
    first.hidden->SetVisible(true);
    host.clock.WaitForMessages(100);
    QCOMPARE(readings.channels.size(), 8);
    QVERIFY(!first.hidden->Visible());
    QCOMPARE(first.view->Lines().ToList(), lines);
}

void TestSetupSupporter::totalFailure_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("changeButtons");
    QTest::newRow("Cancel") << QList<int>{IDCANCEL} << true;
    QTest::newRow("Retry, then Cancel") << QList<int>{IDRETRY, IDCANCEL} << true;
    QTest::newRow("Cancel, buttons kept") << QList<int>{IDCANCEL} << false;
    QTest::newRow("Retry, then Cancel, buttons kept") << QList<int>{IDRETRY, IDCANCEL} << false;
}

void TestSetupSupporter::totalFailure()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, changeButtons);
    Host host;
    CalibSet set(host.form, 4);
    host.supporter->AddCalibControls(set.Rec());
    host.supporter->ChangeButtons = changeButtons;
    int starts = 0;
    int stops = 0;
    // The handler only counts and does not call StartCalibration. A click at the end therefore
    // tells which event the button raises without setting off new passes.
    host.supporter->OnStartButtonClick = [&](TComponent *) { ++starts; };
    host.supporter->OnStopButtonClick = [&](TComponent *) { ++stops; };
    Readings readings; // no channel ever reads well
    host.supporter->OnGetCalibString = readings.Handler();
    // While a box is open, no timer runs that could start another pass.
    QList<bool> timerStoppedWhileAsked;
    // This runs while the box is open. An open box handles messages, so a running timer could
    // begin a second pass inside the first. The supporter must have stopped both the timer and the
    // calibration before it asks.
    host.boxes.onAsk = [&](const TMessageBoxRequest &) {
        timerStoppedWhileAsked << (host.clock.timers.empty() && !host.supporter->Calibrating());
    };
    host.boxes.answers = answers;
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(100);
    QCOMPARE(readings.channels, QList<int>({0, 1, 2, 3}));
    QCOMPARE(set.view->Lines().Strings(3), QStringLiteral("Channel 3\treading 3"));
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, kFailureText);
    QCOMPARE(host.boxes.asked[0].caption, QStringLiteral("Total A/D failure"));
    QCOMPARE(host.boxes.asked[0].buttons, 0x50135); // Retry/Cancel, Cancel the default, exclamation, topmost, foreground
    if (answers.first() == IDRETRY) {
        // The next pass a tenth of a second after the box, with the buttons as they were.
        QVERIFY(host.supporter->Calibrating());
        QCOMPARE(set.button->Caption(), QStringLiteral("Stop"));
        // The period starts anew when the box is answered with Retry: no reading at 99 ms, the
        // next four at 100 ms, and with them the second box, which gets the second answer.
        host.clock.WaitForMessages(99);
        QCOMPARE(readings.channels.size(), 4);
        host.clock.WaitForMessages(1);
        QCOMPARE(readings.channels.size(), 8);
        QCOMPARE(host.boxes.asked.size(), 2);
    }
    QCOMPARE(timerStoppedWhileAsked, QList<bool>(answers.size(), true));
    QVERIFY(!host.supporter->Calibrating());
    QVERIFY(host.clock.timers.empty());
    host.clock.WaitForMessages(1000);
    // One box means one pass of four channels, so Cancel alone leaves 4 readings and Retry
    // followed by Cancel leaves 8. After that the clock brings no more.
    QCOMPARE(readings.channels.size(), 4 * answers.size());
    // The buttons read Start and start again, or keep what they had.
    QCOMPARE(set.button->Caption(), changeButtons ? QStringLiteral("Start") : QStringLiteral("Stop"));
    // The caption and the click belong together: a button set back to "Start" raises the start
    // event, and one left at "Stop" still raises the stop event although nothing is running.
    set.button->click();
    QCOMPARE(starts, changeButtons ? 1 : 0);
    QCOMPARE(stops, changeButtons ? 0 : 1);
}

void TestSetupSupporter::readingHandlerMissing()
{
    Host host;
    CalibSet set(host.form, 4);
    host.supporter->AddCalibControls(set.Rec());
    int begun = 0;
    host.supporter->SetOnBeginCalib([&](TComponent *) { ++begun; });
    bool timerStoppedWhileAsked = false;
    // The box is asked after OnBeginCalib was raised once, with the timer already stopped. As in
    // totalFailure, an open box must not let another pass begin.
    host.boxes.onAsk = [&](const TMessageBoxRequest &) {
        timerStoppedWhileAsked = host.clock.timers.empty() && !host.supporter->Calibrating();
        QCOMPARE(begun, 1);
    };
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(100);
    QCOMPARE(begun, 1);
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(host.boxes.asked[0].caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(host.boxes.asked[0].buttons, 0x50030); // OK, exclamation, topmost, foreground
    QVERIFY(timerStoppedWhileAsked);
    // The calibration has ended before touching the set; its button reads Start.
    QVERIFY(!host.supporter->Calibrating());
    QVERIFY(host.clock.timers.empty());
    // The missing handler is noticed before the controls are touched: the control is still shown
    // and the view still has its four empty lines.
    QVERIFY(set.hidden->Visible());
    QCOMPARE(set.view->Lines().ToList(), QStringList(4, QString()));
    QCOMPARE(set.button->Caption(), QStringLiteral("Start"));
    host.clock.WaitForMessages(1000);
    QCOMPARE(begun, 1);
}

void TestSetupSupporter::channelLines_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("line");
    QTest::newRow("channel 0") << 0 << "2.5012 V" << "Channel 0\t2.5012 V";
    QTest::newRow("channel 10: two digits") << 10 << "-0.0003 V" << "Channel 10\t-0.0003 V";
    // 255 is the highest number the channel's uint8_t can hold, so this row is the upper end of
    // the range and needs a view of 256 lines.
    QTest::newRow("channel 255") << 255 << "x" << "Channel 255\tx";
    QTest::newRow("empty reading") << 3 << "" << "Channel 3\t";
}

void TestSetupSupporter::channelLines()
{
    QFETCH(int, channel);
    QFETCH(QString, reading);
    QFETCH(QString, line);
    Host host;
    CalibSet set(host.form, 16);
    // The old text stands in the line to be replaced or, for a channel beyond the view, in its
    // last line. It has to vanish in the first case and stay in the second.
    set.view->Lines().Set(channel < 16 ? channel : 15, QStringLiteral("old"));
    host.supporter->AddCalibControls(set.Rec());
    host.supporter->ShowChannelLine(uint8_t(channel), reading);
    const QStringList lines = set.view->Lines().ToList();
    // Only that line changes; a view short of lines gets empty ones up to it.
    QCOMPARE(lines.size(), std::max(16, channel + 1));
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i], i == channel ? line : i == 15 && channel > 15 ? QStringLiteral("old") : QString());
}

void TestSetupSupporter::emptyControlList()
{
    Host host;
    CalibSet untouched(host.form, 4); // not registered
    QVERIFY(host.supporter->CalibControls().empty());
    Readings readings;
    host.supporter->OnGetCalibString = readings.Handler();
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(100);
    // A pass does not depend on registered sets: the four channels are read, and a total failure
    // is reported, even though no view shows it.
    QCOMPARE(readings.channels, QList<int>({0, 1, 2, 3}));
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, kFailureText);
    QVERIFY(!host.supporter->Calibrating());
    QCOMPARE(untouched.view->Lines().ToList(), QStringList(4, QString()));
    QCOMPARE(untouched.button->Caption(), QStringLiteral("Start"));
    QVERIFY(untouched.hidden->Visible());
}

void TestSetupSupporter::controlsAreLookedUpAtEveryUse()
{
    Host host;
    CalibSet set(host.form, 4);
    CalibSet later(host.form, 4);
    TMemo *noView = nullptr;
    TButton *noButton = nullptr;
    TControl *nothingToHide = nullptr;
    // An empty record has no variables at all, while the next one has three variables that hold
    // null. Both levels must be passed over in a pass and when the buttons are changed, without
    // keeping the third set from being served.
    host.supporter->AddCalibControls({});
    host.supporter->AddCalibControls({&noView, &noButton, &nothingToHide});
    host.supporter->AddCalibControls(set.Rec());
    Readings readings;
    readings.clearOn = 0;
    host.supporter->OnGetCalibString = readings.Handler();
    host.supporter->StartCalibration();
    QCOMPARE(set.button->Caption(), QStringLiteral("Stop"));
    host.clock.WaitForMessages(100);
    QCOMPARE(set.view->Lines().Strings(0), QStringLiteral("Channel 0\treading 0"));
    // The host puts other controls in its variables: the next pass uses those.
    noView = later.view;
    nothingToHide = later.hidden;
    // The first view is taken away while the calibration runs. The next pass must skip it and
    // write to the view that now stands in the other record.
    set.view = nullptr;
    host.clock.WaitForMessages(100);
    QCOMPARE(later.view->Lines().Strings(3), QStringLiteral("Channel 3\treading 3"));
    QVERIFY(!later.hidden->Visible());
    // This button is put in place after StartCalibration, so only a lookup at the moment of
    // stopping can reach it.
    noButton = later.button;
    set.button->click();
    QVERIFY(!host.supporter->Calibrating());
    QCOMPARE(later.button->Caption(), QStringLiteral("Start"));
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::startAndStopFromTheButtons()
{
    Host host;
    CalibSet first(host.form, 4);
    CalibSet second(host.form, 4);
    host.supporter->AddCalibControls(first.Rec());
    host.supporter->AddCalibControls(second.Rec());
    Readings readings;
    readings.clearOn = 2;
    host.supporter->OnGetCalibString = readings.Handler();
    QList<TComponent *> stoppedBy;
    // The stop event comes first and the supporter's own work second: inside the handler the
    // calibration is still on and the button still reads "Stop".
    host.supporter->OnStopButtonClick = [&](TComponent *sender) {
        stoppedBy << sender;
        QVERIFY(host.supporter->Calibrating()); // raised before the buttons are restored
        QCOMPARE(first.button->Caption(), QStringLiteral("Stop"));
    };
    // What a host does: its Start handler starts the calibration.
    int starts = 0;
    host.supporter->OnStartButtonClick = [&](TComponent *) {
        ++starts;
        host.supporter->StartCalibration();
    };
    // The buttons have their caption from the constructor, but only this call ties their click to
    // OnStartButtonClick. A host calls it once its sets are registered, before the first start.
    host.supporter->RestoreButtons();
    QCOMPARE(first.button->Caption(), QStringLiteral("Start"));
    first.button->click();
    QCOMPARE(starts, 1);
    QVERIFY(host.supporter->Calibrating());
    QCOMPARE(first.button->Caption(), QStringLiteral("Stop"));
    QCOMPARE(second.button->Caption(), QStringLiteral("Stop"));
    // Starting again while running leaves the period alone.
    host.clock.WaitForMessages(60);
    // The second start comes 60 ms into the period. The pass still arrives at 60 + 40 = 100 ms,
    // with its four readings.
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(40);
    QCOMPARE(readings.channels.size(), 4);

    QTest::mouseClick(second.button, Qt::LeftButton);
    // The event's sender is the button that was clicked, not the supporter, although both buttons
    // are set back to "Start".
    QCOMPARE(stoppedBy, QList<TComponent *>{second.button});
    QVERIFY(!host.supporter->Calibrating());
    QVERIFY(host.clock.timers.empty());
    QCOMPARE(first.button->Caption(), QStringLiteral("Start"));
    QCOMPARE(second.button->Caption(), QStringLiteral("Start"));
    host.clock.WaitForMessages(1000);
    QCOMPARE(readings.channels.size(), 4);
    // Either Start button starts the next one.
    second.button->click();
    QCOMPARE(starts, 2);
    QVERIFY(host.supporter->Calibrating());
    QVERIFY(host.boxes.asked.isEmpty());
}

void TestSetupSupporter::errorsInHandlersKeepTheState_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("OnBeginCalib") << "OnBeginCalib";
    QTest::newRow("OnGetCalibString on channel 2") << "OnGetCalibString";
    QTest::newRow("OnStopButtonClick") << "OnStopButtonClick";
}

void TestSetupSupporter::errorsInHandlersKeepTheState()
{
    QFETCH(QString, failing);
    Host host;
    host.app.Title = QStringLiteral("Setup");
    CalibSet set(host.form, 4);
    host.supporter->AddCalibControls(set.Rec());
    Readings readings;
    // With channel 0 reading well, no total failure can occur, so the boxes counted below come
    // from the thrown error alone.
    readings.clearOn = 0;
    if (failing == QLatin1String("OnGetCalibString"))
        readings.throwOn = 2;
    host.supporter->OnGetCalibString = readings.Handler();
    if (failing == QLatin1String("OnBeginCalib"))
        host.supporter->SetOnBeginCalib([](TComponent *) { throw std::runtime_error("A/D converter stuck"); });
    if (failing == QLatin1String("OnStopButtonClick"))
        host.supporter->OnStopButtonClick = [](TComponent *) { throw std::runtime_error("A/D converter stuck"); };
    host.supporter->StartCalibration();
    host.clock.WaitForMessages(100);
    // In this case the passes run without trouble and the error comes only with a click on the
    // button, which reads "Stop" by now.
    if (failing == QLatin1String("OnStopButtonClick"))
        set.button->click();
    QCOMPARE(host.boxes.asked.size(), 1);
    QCOMPARE(host.boxes.asked[0].text, QStringLiteral("A/D converter stuck."));
    QCOMPARE(host.boxes.asked[0].caption, QStringLiteral("Setup"));
    // The pass ended there; the calibration runs on and tries again a tenth of a second later.
    QCOMPARE(readings.channels.size(), failing == QLatin1String("OnBeginCalib") ? 0 : failing == QLatin1String("OnGetCalibString") ? 3 : 4);
    QCOMPARE(set.view->Lines().Strings(2), failing == QLatin1String("OnStopButtonClick") ? QStringLiteral("Channel 2\treading 2") : QString());
    QVERIFY(host.supporter->Calibrating());
    // An error in the stop handler ends the click before the supporter stops or sets the buttons
    // back. The calibration stays on and the button keeps "Stop", so the two still agree.
    QCOMPARE(set.button->Caption(), QStringLiteral("Stop"));
    host.clock.WaitForMessages(100);
    // The next pass runs into the same error and brings a second box. The stop handler fails only
    // when the button is clicked, so there the count stays at 1.
    QCOMPARE(host.boxes.asked.size(), failing == QLatin1String("OnStopButtonClick") ? 1 : 2);
}

TOOLKIT_TEST_MAIN(TestSetupSupporter)
#include "tst_setupsupporter.moc"

// SPDX-License-Identifier: MIT
#include "application.h"
#include "fakeclock.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"
#include "utilitywindow.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {
// From WM_USER upwards message numbers are the program's own, so this one cannot be mistaken for
// WM_TIMER or another system message.
constexpr int kHandled = WM_USER + 5;

// Runs the event loop for a while; timers of the program under test fire
// meanwhile.
void RunLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A utility window that records what its procedure receives and answers
// kHandled itself, leaving the rest to the default procedure.
struct Window
{
    Window()
    {
        // Started before the window exists, so that every tick finds a running clock.
        clock.start();
        hwnd = AllocateHWnd([this](TMessage &message) {
            // Recorded before onMessage runs, so a message still counts when its handler throws or
            // releases the window.
            received.append(message);
            if (message.Msg == WM_TIMER)
                tickTimes.append(clock.elapsed());
            if (onMessage)
                onMessage(message);
            // Reached only if onMessage did not throw. It overwrites any Result that onMessage has
            // set.
            if (message.Msg == kHandled)
                message.Result = 42;
            else
                message.Result = DefWindowProc(hwnd, message.Msg, message.WParam, message.LParam);
        });
    }
    // A test that releases the window itself sets hwnd to null afterwards, so that the old handle
    // is not released again here. The procedure holds a pointer to this object, which is why
    // copying is ruled out.
    ~Window() { DeallocateHWnd(hwnd); }
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // The timer ids of the ticks in order of arrival, a timer's id being the message's WParam.
    QList<uintptr_t> TickIds() const
    {
        QList<uintptr_t> ids;
        for (const TMessage &message : received)
            if (message.Msg == WM_TIMER)
                ids.append(uintptr_t(message.WParam));
        return ids;
    }

    HWND hwnd = nullptr;
    QElapsedTimer clock;
    QList<TMessage> received;
    // Milliseconds since construction, one entry for each WM_TIMER in received.
    QList<qint64> tickTimes;
    // Optional; runs inside the window procedure and may throw or release the window.
    std::function<void(TMessage &)> onMessage;
};

// An array rather than a literal, because argv points to writable characters; the list ends with a
// null as argv does.
char kName[] = "program";
char *kArgv[] = {kName, nullptr};
} // namespace

// Tests window procedures and their timers through the Windows-style calls. Waiting is done in
// real time by an event loop, except in the last two tests, where a FakeClock moves time by hand
// and the limits can be exact.
class TestUtilityWindow : public ToolkitTest
{
    Q_OBJECT
private slots:
    void sentMessagesReachTheProcedure();
    void ticksCarryTheirTimerId();
    void resettingRestartsThePeriod();
    void killedTimerNeverFires();
    void refusedTimers_data();
    void refusedTimers();
    void errorInTickShowsBoxAndTimerRunsOn();
    void windowReleasedByItsOwnTick();
    void timersRunOnTheInstalledClock();
    void refusedByTheClock();
};

void TestUtilityWindow::sentMessagesReachTheProcedure()
{
    Window window;
    QCOMPARE(SendMessage(window.hwnd, kHandled, 7, 9), intptr_t(42));
    QCOMPARE(SendMessage(window.hwnd, WM_USER + 6, 1, 2), intptr_t(0)); // the default procedure's answer
    // No event loop has run, so both messages were delivered within SendMessage. Exactly two also
    // means that creating the window sent the procedure nothing.
    QCOMPARE(window.received.size(), 2);
    QCOMPARE(window.received[0].Msg, kHandled);
    QCOMPARE(window.received[0].WParam, intptr_t(7));
    QCOMPARE(window.received[0].LParam, intptr_t(9));
    QCOMPARE(window.received[1].Msg, WM_USER + 6);
}

void TestUtilityWindow::ticksCarryTheirTimerId()
{
    Window window;
    QVERIFY(SetTimer(window.hwnd, 7, 10));
    QVERIFY(SetTimer(window.hwnd, 8, 15));
    // Runs the event loop until both timers have ticked; the order of the ticks is left open.
    QTRY_VERIFY(window.TickIds().contains(7) && window.TickIds().contains(8));
    for (const TMessage &message : window.received)
        QCOMPARE(message.LParam, intptr_t(0));
    QVERIFY(KillTimer(window.hwnd, 7));
    QVERIFY(KillTimer(window.hwnd, 8));
}

void TestUtilityWindow::resettingRestartsThePeriod()
{
    constexpr int period = 40;
    Window window;
    QVERIFY(SetTimer(window.hwnd, 1, period));
    qint64 resetAt = -1;
    // Halfway through the first period, before any tick is due.
    QTimer::singleShot(period / 2, [&] {
        resetAt = window.clock.elapsed();
        QVERIFY(SetTimer(window.hwnd, 1, period));
    });
    QTRY_VERIFY(window.tickTimes.size() >= 2);
    QVERIFY(KillTimer(window.hwnd, 1));
    QVERIFY(resetAt >= 0);
    // Periods count from the reset; a tick may come late, never early.
    // Elapsed times are whole milliseconds, hence the one of slack.
    for (int tick : {0, 1}) {
        // With a reset at 20 ms the first tick may come from 59 ms and the second from 99 ms. A
        // timer that kept its old period would tick near 40 ms and fail.
        QVERIFY2(window.tickTimes[tick] >= resetAt + (tick + 1) * period - 1,
                 qPrintable(QStringLiteral("tick %1 at %2 ms, reset at %3 ms")
                                .arg(tick)
                                .arg(window.tickTimes[tick])
                                .arg(resetAt)));
    }
    QCOMPARE(window.TickIds().first(), uintptr_t(1));
}

void TestUtilityWindow::killedTimerNeverFires()
{
    Window window;
    QVERIFY(SetTimer(window.hwnd, 3, 10));
    QVERIFY(KillTimer(window.hwnd, 3));
    // Four periods, enough for a timer that had survived to show itself.
    RunLoopFor(40);
    QVERIFY(window.received.isEmpty());
    // The first kill removed the timer, so a second finds nothing and says so.
    QVERIFY(!KillTimer(window.hwnd, 3));
}

void TestUtilityWindow::refusedTimers_data()
{
    QTest::addColumn<bool>("release");
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("interval");
    QTest::newRow("null window") << false << true << 100;
    QTest::newRow("released window") << true << false << 100;
    QTest::newRow("negative period") << false << false << -1;
}

void TestUtilityWindow::refusedTimers()
{
    QFETCH(bool, release);
    QFETCH(bool, null);
    QFETCH(int, interval);
    Window window;
    // window.hwnd keeps its old value on purpose, so that the calls below get a handle that is no
    // longer valid.
    if (release)
        DeallocateHWnd(window.hwnd);
    const HWND hwnd = null ? nullptr : window.hwnd;
    QVERIFY(!SetTimer(hwnd, 1, interval));
    QVERIFY(!KillTimer(hwnd, 1));
    // A refused timer must leave a live window alive, as in the rows with the null handle and the
    // negative period.
    QCOMPARE(IsWindow(window.hwnd), !release);
    if (release)
        window.hwnd = nullptr;
}

void TestUtilityWindow::errorInTickShowsBoxAndTimerRunsOn()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    app.Title = QStringLiteral("Setup");
    ScriptedBoxes boxes;
    int boxesOpen = 0;
    // A real box runs a loop of its own for longer than a period.
    boxes.onAsk = [&](const TMessageBoxRequest &) {
        ++boxesOpen;
        // More than three of the timer's 10 ms periods, so a tick that is not held back would
        // arrive while the box is open.
        RunLoopFor(35);
        --boxesOpen;
    };
    Window window;
    int ticksInsideBox = 0;
    window.onMessage = [&](TMessage &message) {
        if (message.Msg != WM_TIMER)
            return;
        if (boxesOpen > 0) {
            ++ticksInsideBox; // failing again here would nest boxes without end
            return;
        }
        // As a tick that restarts its own timer before it fails.
        SetTimer(window.hwnd, 1, 10);
        throw std::runtime_error("A/D failure");
    };
    QVERIFY(SetTimer(window.hwnd, 1, 10));
    // Three ticks show that the timer outlives the errors; the first one alone would not.
    QTRY_VERIFY(window.tickTimes.size() >= 3);
    QVERIFY(KillTimer(window.hwnd, 1));
    QCOMPARE(ticksInsideBox, 0); // a tick's error box holds back the next tick
    QCOMPARE(boxes.asked.size(), window.tickTimes.size()); // one box per tick
    // The exception's text has no full stop; the box adds it.
    QCOMPARE(boxes.asked[0].text, QStringLiteral("A/D failure."));
    QCOMPARE(boxes.asked[0].caption, QStringLiteral("Setup"));
}

void TestUtilityWindow::windowReleasedByItsOwnTick()
{
    Window window;
    // The procedure is still running when its window goes: after this handler it calls
    // DefWindowProc with the released handle. So the release must not destroy the procedure before
    // it returns.
    window.onMessage = [&](TMessage &message) {
        if (message.Msg == WM_TIMER)
            DeallocateHWnd(window.hwnd);
    };
    QVERIFY(SetTimer(window.hwnd, 1, 10));
    QTRY_VERIFY(!IsWindow(window.hwnd));
    window.hwnd = nullptr;
    // Four more periods, in which a timer left behind by the release would add a second tick.
    RunLoopFor(40);
    QCOMPARE(window.tickTimes.size(), 1);
}

void TestUtilityWindow::timersRunOnTheInstalledClock()
{
    // In place before SetTimer is called, so that the timer is started on this clock and not in
    // real time.
    FakeClock clock;
    Window window;
    QVERIFY(SetTimer(window.hwnd, 1, 100));
    clock.WaitForMessages(99);
    QCOMPARE(window.TickIds().size(), 0);
    clock.WaitForMessages(1);
    QCOMPARE(window.TickIds(), QList<uintptr_t>{1});
    // Time goes from 100 to 350 ms.
    clock.WaitForMessages(250); // due at 200 and 300
    QCOMPARE(window.TickIds().size(), 3);
    // 50 ms into a period: setting it again starts a whole new one.
    QVERIFY(SetTimer(window.hwnd, 1, 100));
    // Set again at 350, the timer is due at 450. This wait ends at 449 and so passes 400, where
    // the old period would have ticked.
    clock.WaitForMessages(99);
    QCOMPARE(window.TickIds().size(), 3);
    clock.WaitForMessages(1);
    QCOMPARE(window.TickIds().size(), 4);
    QVERIFY(KillTimer(window.hwnd, 1));
    clock.WaitForMessages(1000);
    QCOMPARE(window.TickIds().size(), 4);
    // KillTimer must take the timer off the clock too, not just keep its ticks from the window.
    QVERIFY(clock.timers.empty());
}

void TestUtilityWindow::refusedByTheClock()
{
    FakeClock clock;
    clock.refuseTimers = true;
    Window window;
    // The clock's refusal has to reach the caller as a failure, and no timer may be noted, or the
    // kill below would find one.
    QVERIFY(!SetTimer(window.hwnd, 1, 100));
    QVERIFY(!KillTimer(window.hwnd, 1)); // nothing was started
}

TOOLKIT_TEST_MAIN(TestUtilityWindow)
#include "tst_utilitywindow.moc"

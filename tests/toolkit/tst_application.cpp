// SPDX-License-Identifier: MIT
#include "application.h"
#include "fakeclock.h"
#include "form.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QTimer>
#include <QWindow>

#include <functional>

#include <stdexcept>

namespace {
constexpr QEvent::Type kPing = QEvent::Type(QEvent::User + 7);

// Runs a test's code inside event delivery: what onPing throws leaves event() and has to be caught
// by the application that delivers the event.
class Receiver : public QObject
{
public:
    int pings = 0;
    std::function<void()> onPing;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != kPing)
            return QObject::event(event);
        // Counted before the callback runs, so a ping whose callback throws still counts.
        ++pings;
        if (onPing)
            onPing();
        return true;
    }
};

char kName[] = "program";
char kArg[] = "-x";
// Writable arrays, since argv is a char **. Tests choose how many arguments exist through argc: 1
// shows the program name alone, 3 both options too.
char *kArgv[] = {kName, kArg, kArg, nullptr};
} // namespace

// Tests that need an application make it as a local, so it is gone by the time the inherited
// cleanup() checks for leftovers.
class TestApplication : public ToolkitTest
{
    Q_OBJECT
private slots:
    void idleRunsOnceAfterQueueHasDrained();
    void idleComesWhileAShownWindowWaitsForItsFirstPaint();
    void errorInHandlerShowsStandardErrorBox_data();
    void errorInHandlerShowsStandardErrorBox();
    void errorInIdleShowsBoxAndLoopGoesOn();
    void guardedCallWithoutApplicationOnlyWarns();
    void terminateBeforeRunSkipsTheLoop();
    void runShowsMainFormUntilItCloses();
    void processMessagesUntilPassesDeadline_data();
    void processMessagesUntilPassesDeadline();
    void paramCountExcludesProgramName();
};

void TestApplication::idleRunsOnceAfterQueueHasDrained()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    Receiver receiver;
    // Posted rather than sent, so the pings are still queued when the loop starts and an idle call
    // made too early would see fewer than five.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::postEvent(&receiver, new QEvent(kPing));
    int calls = 0;
    int pingsSeenByIdle = -1;
    // Only a loop that really waits goes idle; QTest's waits never block.
    QEventLoop loop;
    app.OnIdle = [&](TComponent *, bool &) {
        ++calls;
        pingsSeenByIdle = receiver.pings;
        app.OnIdle = {}; // removes itself, as a deferred set-up does
        // Quitting 20 ms later, not at once, leaves time for an unwanted second idle call to show
        // up in calls.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
    };
    // A limit for the failing case: if idle never comes, the loop still ends and the comparisons
    // report it instead of the test hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(calls, 1);
    QCOMPARE(pingsSeenByIdle, 5);
}

// Under X a window is exposed some time after it is shown, after the queue
// has first run dry: the idle moment comes then, so that what its handler
// builds is in the window's first paint.
void TestApplication::idleComesWhileAShownWindowWaitsForItsFirstPaint()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm form(nullptr);
    form.SetBounds(0, 0, 0, 0); // an empty window is not exposed offscreen
    form.Show();
    // The precondition of the whole test: were the window exposed already, the check at the end
    // would say nothing about the waiting time.
    QVERIFY(!form.windowHandle()->isExposed());
    int calls = 0;
    // Starts as true, so that a handler that never ran cannot pass for one that ran in time.
    bool exposedAtIdle = true;
    QEventLoop loop;
    app.OnIdle = [&](TComponent *, bool &) {
        ++calls;
        exposedAtIdle = form.windowHandle()->isExposed();
        app.OnIdle = {};
        loop.quit();
    };
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(calls, 1);
    QVERIFY(!exposedAtIdle);
}

void TestApplication::errorInHandlerShowsStandardErrorBox_data()
{
    // The thrower is a whole function, so that rows can throw different types, even one that is
    // not an exception class.
    QTest::addColumn<std::function<void()>>("thrower");
    QTest::addColumn<QString>("text");
    QTest::newRow("error gets a full stop") << std::function<void()>([] { throw std::runtime_error("Device vanished"); })
                                            << QStringLiteral("Device vanished.");
    QTest::newRow("full stop not doubled") << std::function<void()>([] { throw std::logic_error("No card."); })
                                           << QStringLiteral("No card.");
    QTest::newRow("not a std::exception") << std::function<void()>([] { throw 42; })
                                          << QStringLiteral("An unknown error occurred.");
}

void TestApplication::errorInHandlerShowsStandardErrorBox()
{
    QFETCH(std::function<void()>, thrower);
    int argc = 1;
    TApplication app(argc, kArgv);
    app.Title = QStringLiteral("Setup");
    ScriptedBoxes boxes;
    Receiver receiver;
    receiver.onPing = thrower;
    QEvent ping(kPing);
    // Delivered before the call returns, so the box has been asked for by the next line. A sent
    // event is not taken over by Qt and may live on the stack, unlike a posted one.
    QCoreApplication::sendEvent(&receiver, &ping);
    QCOMPARE(boxes.asked.size(), 1);
    QTEST(boxes.asked[0].text, "text");
    QCOMPARE(boxes.asked[0].caption, QStringLiteral("Setup"));
    QCOMPARE(boxes.asked[0].buttons, MB_OK);
    // The program goes on: the next event is handled normally.
    receiver.onPing = {};
    QCoreApplication::sendEvent(&receiver, &ping);
    // The throwing ping and the normal one; the box count below stays at 1.
    QCOMPARE(receiver.pings, 2);
    QCOMPARE(boxes.asked.size(), 1);
}

void TestApplication::errorInIdleShowsBoxAndLoopGoesOn()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    app.Title = QStringLiteral("Setup");
    ScriptedBoxes boxes;
    int calls = 0;
    int callsWhileBoxOpen = -1;
    // A real box runs a loop of its own, which goes idle too.
    boxes.onAsk = [&](const TMessageBoxRequest &) {
        // Stands in for the box's loop: for 5 ms the application can go idle while the error of
        // the first handler call is still being shown.
        QEventLoop box;
        QTimer::singleShot(5, &box, &QEventLoop::quit);
        box.exec();
        callsWhileBoxOpen = calls;
    };
    QEventLoop loop;
    app.OnIdle = [&](TComponent *, bool &) {
        // The first call throws and the second ends the test, so reaching 2 proves that the loop
        // survived and that the handler stayed installed.
        if (++calls == 1) {
            // Something must wake the loop, so that it can go idle again.
            QTimer::singleShot(5, &loop, [] {});
            throw std::runtime_error("Idle failed");
        }
        app.OnIdle = {};
        loop.quit();
    };
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(calls, 2);
    QCOMPARE(callsWhileBoxOpen, 1); // the handler is not run again inside itself
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].text, QStringLiteral("Idle failed."));
    QCOMPARE(boxes.asked[0].caption, QStringLiteral("Setup"));
}

void TestApplication::guardedCallWithoutApplicationOnlyWarns()
{
    ScriptedBoxes boxes;
    // Must be set up before the call. The test fails if this exact warning does not come; note the
    // full stop added to "Too early".
    QTest::ignoreMessage(QtWarningMsg, "Unhandled error: Too early.");
    // The result tells whether the function ran through: false after a throw, true for the empty
    // one below.
    QVERIFY(!CallGuarded([] { throw std::runtime_error("Too early"); }));
    QVERIFY(CallGuarded([] {}));
    QVERIFY(boxes.asked.isEmpty());
}

void TestApplication::terminateBeforeRunSkipsTheLoop()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *form = app.CreateForm<TForm>();
    app.Terminate();
    // Has to return at once, as nothing here would end a running loop. The form is not deleted by
    // the test, so the application must free it for cleanup() to pass.
    app.Run();
    QVERIFY(app.Terminated());
    QVERIFY(!form->isVisible());
}

void TestApplication::runShowsMainFormUntilItCloses()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TForm *form = app.CreateForm<TForm>();
    TForm *second = app.CreateForm<TForm>();
    // The form created first is the main one; the second is merely listed.
    QCOMPARE(app.MainForm(), form);
    QCOMPARE(app.Forms().size(), size_t(2));
    bool shownWhileRunning = false;
    // A zero timer fires once Run's loop turns, so the form's visibility is read from within the
    // run. Closing the main form is then what ends Run.
    QTimer::singleShot(0, form, [&] {
        shownWhileRunning = form->isVisible();
        form->Close();
    });
    app.Run();
    QVERIFY(shownWhileRunning);
    QVERIFY(app.Terminated());
    // A form deleted by hand must leave the list; the closed main form is still in it, hence 1.
    delete second;
    QCOMPARE(app.Forms().size(), size_t(1));
}

void TestApplication::processMessagesUntilPassesDeadline_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("4 s ahead, across the wrap") << 4000;
    // Turned into uint32_t, -10 is 2^32 - 10, and adding it modulo 2^32 gives a deadline 10 ms
    // before now.
    QTest::newRow("already passed") << -10;
}

void TestApplication::processMessagesUntilPassesDeadline()
{
    QFETCH(int, offset);
    int argc = 1;
    TApplication app(argc, kArgv);
    FakeClock clock;
    Receiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(kPing));
    const uint32_t deadline = clock.now + uint32_t(offset);
    app.ProcessMessagesUntil(deadline);
    // The signed difference stays right across the wrap: with now at 5 and the deadline at 2^32 -
    // 5 it is 10. It must be above 0, so reaching the deadline is not enough.
    QVERIFY(int32_t(clock.now - deadline) > 0);
    // Holds for the passed deadline too: one wait is made in any case, which gives the posted ping
    // its turn.
    QVERIFY(clock.waits >= 1);
    QCOMPARE(receiver.pings, 1); // messages are handled during the wait
}

void TestApplication::paramCountExcludesProgramName()
{
    int argc = 3;
    TApplication app(argc, kArgv);
    // Three arguments less the program name.
    QCOMPARE(app.ParamCount(), 2);
}

TOOLKIT_TEST_MAIN(TestApplication)
#include "tst_application.moc"

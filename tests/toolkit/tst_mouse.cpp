// SPDX-License-Identifier: MIT
#include "customcontrol.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QMouseEvent>

#include <memory>

namespace {
// Logs what a control reports of the mouse.
struct MouseLog
{
    // Each handler captures this, so the log must not be moved or copied and has to exist for as
    // long as the control may report mouse events. Any handlers set on the control before are
    // replaced.
    explicit MouseLog(TCustomControl &control)
    {
        control.OnClick = [this](TComponent *) { events << "click"; };
        control.OnDblClick = [this](TComponent *) { events << "dblclick"; };
        control.OnMouseDown = [this](TComponent *, TMouseButton, int x, int y) { events << QStringLiteral("down %1,%2").arg(x).arg(y); };
        control.OnMouseUp = [this](TComponent *, TMouseButton, int x, int y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); };
        control.OnMouseMove = [this](TComponent *, int x, int y) { events << QStringLiteral("move %1,%2").arg(x).arg(y); };
    }
    QStringList events;
};

// Delivers the event directly and synchronously: the handlers have run when this returns. Since no
// window system takes part, a point outside the widget can be sent to it as well, as happens in Qt
// when a button is held and dragged out.
void Send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Qt names the button that caused a press or release; a move has none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The buttons argument is the state after the event, so callers pass NoButton for the release
    // of the only button held.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Set when the handler's own captures have been destroyed, and what the
// handler saw of that at its end.
bool g_capturesGone = false;
bool g_capturesGoneInside = false;

// Lives in a handler's captures, so that its end shows the handler's end.
struct CaptureWitness
{
    // Runs when the last shared pointer to the witness goes, that is, with the last copy of the
    // handler that captured it.
    ~CaptureWitness() { g_capturesGone = true; }
};
} // namespace

// Tests the order and position of a control's mouse reports, and that a handler may clear its own
// event. Most tests send made-up events straight to the control; the hover test goes through a
// shown window, because there the question is whether Qt delivers the move at all.
class TestMouse : public ToolkitTest
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void hoverReportsMoves();
    void handlerMayReplaceItself_data();
    void handlerMayReplaceItself();
};

// Each row lists raw Qt events and the reports expected from them, in order. Qt sends a
// double-click event in place of the second press, and the control reports it as "dblclick"
// followed by "down". The release after it gives "up" without a second "click".
void TestMouse::sequences_data()
{
    using Step = QPair<int, QPoint>;
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("expected");
    const QPoint in(5, 6);
    // The control is 20 pixels wide, so x = 50 lies beyond its right edge, while (5, 6) is inside.
    const QPoint out(50, 6);
    // The click is reported before the button-up of the same release.
    QTest::newRow("click") << QList<Step>{{QEvent::MouseButtonPress, in}, {QEvent::MouseButtonRelease, in}}
                           << QStringList{"down 5,6", "click", "up 5,6"};
    // What a window system really delivers for a double click.
    QTest::newRow("double click") << QList<Step>{{QEvent::MouseButtonPress, in},
                                                 {QEvent::MouseButtonRelease, in},
                                                 {QEvent::MouseButtonDblClick, in},
                                                 {QEvent::MouseButtonRelease, in}}
                                  << QStringList{"down 5,6", "click", "up 5,6", "dblclick", "down 5,6", "up 5,6"};
    // Letting go outside cancels the click, but the button-up still comes, with its position
    // outside the control.
    QTest::newRow("released outside") << QList<Step>{{QEvent::MouseButtonPress, in}, {QEvent::MouseButtonRelease, out}}
                                      << QStringList{"down 5,6", "up 50,6"};
    // A click needs a press on the control first; a lone release reports only the button-up.
    QTest::newRow("release without press") << QList<Step>{{QEvent::MouseButtonRelease, in}} << QStringList{"up 5,6"};
}

void TestMouse::sequences()
{
    using Step = QPair<int, QPoint>;
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, expected);
    TCustomControl control(nullptr);
    control.resize(20, 20);
    control.show();
    MouseLog log(control);
    for (const Step &step : steps) {
        // The table keeps the event type as a plain int, so it is turned back here.
        const auto type = QEvent::Type(step.first);
        Send(&control, type, step.second, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
    }
    QCOMPARE(log.events, expected);
}

void TestMouse::hoverReportsMoves()
{
    TCustomControl control(nullptr);
    control.resize(20, 20);
    control.show();
    // The simulated move goes to the window, so the window has to be up first. The log is attached
    // after this wait and records nothing that happens during it.
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    MouseLog log(control);
    // No button is held, and Qt passes such moves only to widgets with mouse tracking on, so this
    // fails if the control does not turn it on.
    QTest::mouseMove(&control, QPoint(3, 4));
    // Retries, since the move may arrive only once events are processed. The whole list is
    // compared, so an additional report fails too.
    QTRY_COMPARE(log.events, QStringList{"move 3,4"});
}

void TestMouse::handlerMayReplaceItself_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("down") << QStringLiteral("down");
    QTest::newRow("up") << QStringLiteral("up");
    QTest::newRow("double click") << QStringLiteral("dblclick");
}

// A handler that clears or replaces its own event (a button that becomes
// another button when pressed) must run to its end with its captures alive.
void TestMouse::handlerMayReplaceItself()
{
    QFETCH(QString, event);
    TCustomControl control(nullptr);
    control.resize(20, 20);
    // The flags are globals and keep their values between rows, so each row sets them anew.
    g_capturesGone = false;
    // Starts at the failing value: only a handler that really ran can set it to false.
    g_capturesGoneInside = true;
    // The control's event ends up the only owner of the witness.
    auto witness = std::make_shared<CaptureWitness>();
    // Clears both events it may be stored in, so one closure serves the click and the double-click
    // rows. It reads the flag after clearing: if the control ran its stored function in place, the
    // captures would be gone by then.
    TNotifyEvent notify = [witness](TComponent *sender) {
        static_cast<TCustomControl *>(sender)->OnClick = {};
        static_cast<TCustomControl *>(sender)->OnDblClick = {};
        g_capturesGoneInside = g_capturesGone;
    };
    TMouseEvent mouse = [witness](TComponent *sender, TMouseButton, int, int) {
        static_cast<TCustomControl *>(sender)->OnMouseDown = {};
        static_cast<TCustomControl *>(sender)->OnMouseUp = {};
        g_capturesGoneInside = g_capturesGone;
    };
    if (event == QLatin1String("click"))
        control.OnClick = notify;
    else if (event == QLatin1String("dblclick"))
        control.OnDblClick = notify;
    else if (event == QLatin1String("down"))
        control.OnMouseDown = mouse;
    else
        control.OnMouseUp = mouse;
    witness.reset();
    // Both closures hold the witness, also the one this row does not use, so both must be emptied
    // along with the local pointer.
    notify = nullptr;
    mouse = nullptr;
    const QPoint in(5, 6);
    // One full double-click sequence raises all four events. In the "click" row the handler runs
    // at the first release, in the "dblclick" row at the third event; after that its event is
    // empty and later ones find nothing to call.
    Send(&control, QEvent::MouseButtonPress, in, Qt::LeftButton);
    Send(&control, QEvent::MouseButtonRelease, in, Qt::NoButton);
    Send(&control, QEvent::MouseButtonDblClick, in, Qt::LeftButton);
    Send(&control, QEvent::MouseButtonRelease, in, Qt::NoButton);
    QVERIFY(!g_capturesGoneInside);
    // The control must also let go of the handler afterwards; a copy kept too long would leave the
    // witness alive.
    QVERIFY(g_capturesGone);
}

TOOLKIT_TEST_MAIN(TestMouse)
#include "tst_mouse.moc"

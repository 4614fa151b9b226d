// SPDX-License-Identifier: MIT
// Where the window manager puts the guide's windows, compared with where the
// guide means them to be: the main window maximised, the help window centred
// on it, each popup where its panel stood in the stored layout (shifted as
// the photograph centred itself) and back at the same place and size however
// often it is hidden, moved, resized, maximised or minimised with the main
// window. CTest runs it under openbox and under mutter (on X11 and on
// Wayland through XWayland), each at scale 1 and 2 (tests/session/under-wm.sh),
// since window managers differ in exactly these things.
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "fakescreen.h"
#include "helpform.h"
#include "idle.h"
#include "layout.h"
#include "messages.h"
#include "popupform.h"
#include "radiopanel.h"
#include "screen.h"
#include "scriptedboxes.h"
#include "setupsupporter.h"
#include "template.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QScreen>
#include <QtMath>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {
char kName[] = "settings";
char *kArgv[] = {kName, nullptr};

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_connection_t *Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

xcb_atom_t Atom(const char *name)
{
    const auto reply = Owned(
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Where the X server has the window's client area, and the frame the window
// manager announced round it: what the window manager did, in Qt's
// device-independent pixels, asked of the server rather than of Qt or of
// the program's own figures.
QRect ServerFrame(const QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const auto id = xcb_window_t(window->winId());
    const auto geometry = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const auto origin = Owned(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, Root(), 0, 0), nullptr));
    const auto extents = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!geometry || !origin || !extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return {};
    const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(extents.get()));
    const QRect device(origin->dst_x - int(sides[0]), origin->dst_y - int(sides[2]),
                       geometry->width + int(sides[0] + sides[1]), geometry->height + int(sides[2] + sides[3]));
    const qreal ratio = window->devicePixelRatioF();
    return QRect(qRound(device.x() / ratio), qRound(device.y() / ratio), qRound(device.width() / ratio),
                 qRound(device.height() / ratio));
}

// Waits until the window is on screen, framed, and has kept its frame and
// place for a moment: a window manager may move a window once more after
// framing it, and the program may answer the frame with a move of its own.
bool Settled(const QWidget *window)
{
    QRect last;
    int steady = 0;
    for (int i = 0; i < 400 && steady < 4; ++i) {
        QTest::qWait(25);
        const QRect now = window->isVisible() && window->windowHandle()->isExposed() ? ServerFrame(window) : QRect();
        steady = !now.isNull() && now == last ? steady + 1 : 0;
        last = now;
    }
    return steady >= 4;
}

// Asks the window manager to bring the window to the front, as a task bar
// does, minimised or not.
void Activate(const QWidget *window)
{
    xcb_connection_t *connection = Connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = Atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // from a pager or task bar
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// Whether the window manager has let the window go (ICCCM: its WM_STATE
// is withdrawn or gone), as it has long before a user could show it again.
bool Withdrawn(const QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const xcb_atom_t wmState = Atom("WM_STATE");
    const auto state = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), wmState, wmState, 0, 1), nullptr));
    return !state || xcb_get_property_value_length(state.get()) < 4
           || *static_cast<const uint32_t *>(xcb_get_property_value(state.get())) == 0;
}

// Whether the window manager has iconified the window (WM_STATE IconicState),
// not merely been asked to.
bool Iconic(const QWidget *window)
{
    xcb_connection_t *connection = Connection();
    const xcb_atom_t wmState = Atom("WM_STATE");
    const auto state = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), wmState, wmState, 0, 1), nullptr));
    return state && xcb_get_property_value_length(state.get()) >= 4
           && *static_cast<const uint32_t *>(xcb_get_property_value(state.get())) == 3;
}

bool Gone(const QWidget *window)
{
    for (int i = 0; i < 400; ++i) {
        if (!window->isVisible() && Withdrawn(window))
            return true;
        QTest::qWait(25);
    }
    return false;
}

// The guide as the program starts it, on the real screen and clock, up to
// the help window shown by the supporter's first tick.
struct Guide
{
    ScriptedBoxes boxes;
    int argc = 1;
    TApplication app{argc, kArgv};
    TMainForm *form = app.CreateForm<TMainForm>();
    // Where the panels stood in the stored layout, before a popup takes one.
    QPoint pullPanel{form->PullPanel->Left(), form->PullPanel->Top()};
    QPoint usbPanel{form->USBPanel->Left(), form->USBPanel->Top()};
    QPoint dataPanel{form->DataPanel->Left(), form->DataPanel->Top()};
    QPoint ledPanel{form->LEDPanel->Left(), form->LEDPanel->Top()};
    // The pointer is away from every popup, so leaving a circle closes its popup.
    FakeCursor cursor{QPoint(-100, -100)};

    Guide()
    {
        form->Show();
        if (!Settled(form))
            qFatal("the main window did not settle");
        // The supporter builds at the first idle moments; its timer shows
        // the help window 100 ms later. The user meets the popups only
        // after that.
        RunUntilIdle();
        RunUntilIdle();
        if (!QTest::qWaitFor([this] { return Help() && Help()->isVisible(); }, 10000) || !Settled(Help()))
            qFatal("the help window did not come");
    }

    THelpForm *Help() const { return form->SetSup->HelpForm(); }

    // The mouse entering and leaving a circle: its popup opens, and closes
    // again unless pinned.
    static void Hover(TBoardHighlight *circle) { SendMessage(circle, CM_MOUSEENTER); }
    static void Leave(TBoardHighlight *circle) { SendMessage(circle, CM_MOUSELEAVE); }

    // Where the circle's popup opens: where its panel stood, shifted as far
    // as the photograph moved when it centred itself, kept on the screen.
    QPoint StoredPlace(QPoint panel, QSize popup) const
    {
        const TBoardImage *image = form->BoardImage1;
        const QPoint place =
            QPoint(image->Left(), image->Top()) - (QPoint(image->DesignLeft(), image->DesignTop()) - panel);
        return Layout::KeptOnScreen(QRect(place, popup), QSize(TScreen::Width(), TScreen::Height()));
    }
};

#define QVERIFY_SETTLED(window) QVERIFY2(Settled(window), "the window did not settle on screen")

// Whether two rectangles agree to within what device-independent pixels
// can say. On a screen scaled to 200 % a frame of 35 screen pixels is 17.5,
// and a window's client area can only be placed at even screen pixels, so
// its frame's corner is half a pixel off either way; each figure that went
// through such a rounding may be off by one.
bool Near(const QRect &a, const QRect &b, const QWidget *window)
{
    const int slack = 2 * (qCeil(window->devicePixelRatioF()) - 1);
    return qAbs(a.left() - b.left()) <= slack && qAbs(a.top() - b.top()) <= slack
           && qAbs(a.right() - b.right()) <= slack && qAbs(a.bottom() - b.bottom()) <= slack;
}

QByteArray Described(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toLatin1();
}

// What the window manager did, what the program believes and what it
// should be match.
// The window manager and the program each learn of a change in their own
// time (the frame's news comes as an event after the move it goes with), so
// both are given a moment to agree with what is expected.
#define QCOMPARE_FRAME(window, expected)                                                                               \
    QTRY_VERIFY2_WITH_TIMEOUT(Near(ServerFrame(window), expected, window)                                             \
                                  && Near((window)->BoundsRect(), expected, window),                                  \
                              "window manager " + Described(ServerFrame(window)) + ", program "                       \
                                  + Described((window)->BoundsRect()) + ", expected " + Described(expected),          \
                              5000)
} // namespace

class TestPlacement : public ToolkitTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a window manager on X11 (tests/session/under-wm.sh)");
    }

    void mainWindowMaximisedAndHelpCentredOnIt()
    {
        Guide guide;
        QVERIFY(guide.form->isMaximized());
        const QRect area = guide.form->screen()->availableGeometry();
        QCOMPARE_FRAME(guide.form, area);
        // The photograph centred itself in the window's outer width.
        const TBoardImage *image = guide.form->BoardImage1;
        QCOMPARE(image->Left(), (area.width() - image->Width()) / 2);

        THelpForm *help = guide.Help();
        const QRect frame = ServerFrame(help);
        const QPoint centred(area.x() + (area.width() - frame.width()) / 2,
                             area.y() + (area.height() - frame.height()) / 2);
        QCOMPARE_FRAME(help, QRect(centred, frame.size()));
    }

    void popupsAtTheirStoredPlaces()
    {
        Guide guide;
        // The client sizes the panels ask for; the popup's outer size is at
        // least 194 x 122, so a thin frame (mutter draws no side borders)
        // makes a narrow panel's popup wider than the panel.
        const struct
        {
            TBoardHighlight *circle;
            QPoint panel;
            QSize client;
        } popups[] = {
            {guide.form->PullHighlight, guide.pullPanel, {193, 246}},
            {guide.form->USBHighlight, guide.usbPanel, {242, 118}},
            {guide.form->DataHighlight0, guide.dataPanel, {242, 118}},
            {guide.form->LedHighlight, guide.ledPanel, {193, 118}},
        };
        const auto withMinimum = [](QSize client, QSize frame) {
            return client.expandedTo(QSize(194, 122) - frame);
        };
        for (const auto &popup : popups) {
            Guide::Hover(popup.circle);
            TPopupForm *window = popup.circle->Popup;
            QVERIFY(window);
            QVERIFY_SETTLED(window);
            const QRect frame = ServerFrame(window);
            QCOMPARE(window->ClientWidget()->size(), withMinimum(popup.client, frame.size() - window->size()));
            QCOMPARE_FRAME(window, QRect(guide.StoredPlace(popup.panel, frame.size()), frame.size()));
            Guide::Leave(popup.circle);
            QVERIFY(Gone(window));
        }
    }

    // mutter keeps a hidden window's frame corner and puts the title bar
    // above it when it is shown again: a popup that followed only Qt's idea
    // of its place would climb by a title bar at every hover.
    void popupShownAgainAndAgainAtTheSamePlace()
    {
        Guide guide;
        TBoardHighlight *circle = guide.form->USBHighlight;
        Guide::Hover(circle);
        QVERIFY_SETTLED(circle->Popup);
        const QRect first = ServerFrame(circle->Popup);
        QCOMPARE_FRAME(circle->Popup, QRect(guide.StoredPlace(guide.usbPanel, first.size()), first.size()));
        for (int time = 2; time <= 4; ++time) {
            Guide::Leave(circle);
            QVERIFY(Gone(circle->Popup));
            Guide::Hover(circle);
            QVERIFY_SETTLED(circle->Popup);
            QCOMPARE_FRAME(circle->Popup, first);
        }
    }

    void popupMovedAndResizedComesBackSo()
    {
        Guide guide;
        TBoardHighlight *circle = guide.form->LedHighlight;
        circle->MenuEntryClick(circle); // opened and pinned
        TPopupForm *popup = circle->Popup;
        QVERIFY_SETTLED(popup);
        // As the user would, through the window system, not the program.
        const QRect client = popup->geometry();
        popup->windowHandle()->setGeometry(QRect(client.topLeft() + QPoint(150, 60), client.size() + QSize(40, 30)));
        QVERIFY_SETTLED(popup);
        const QRect moved = ServerFrame(popup);
        QVERIFY(moved.size() != QRect(client).size());
        QCOMPARE_FRAME(popup, moved);

        popup->DoneButton()->Click();
        QVERIFY(Gone(popup));
        circle->MenuEntryClick(circle);
        QVERIFY_SETTLED(popup);
        QCOMPARE_FRAME(popup, moved);
    }

    void popupMaximisedRestoredHiddenAndShown_data()
    {
        QTest::addColumn<bool>("hiddenWhileMaximised");
        QTest::newRow("restored, then hidden") << false;
        QTest::newRow("hidden while maximised") << true;
    }

    void popupMaximisedRestoredHiddenAndShown()
    {
        QFETCH(bool, hiddenWhileMaximised);
        Guide guide;
        TBoardHighlight *circle = guide.form->PullHighlight;
        circle->MenuEntryClick(circle);
        TPopupForm *popup = circle->Popup;
        QVERIFY_SETTLED(popup);
        const QRect normal = ServerFrame(popup);

        popup->showMaximized(); // the window manager's maximise button
        QTRY_VERIFY(popup->isMaximized());
        QVERIFY_SETTLED(popup);
        if (!hiddenWhileMaximised) {
            popup->showNormal();
            QTRY_VERIFY(!popup->isMaximized());
            QVERIFY_SETTLED(popup);
            QCOMPARE_FRAME(popup, normal);
        }
        popup->DoneButton()->Click();
        QVERIFY(Gone(popup));
        circle->MenuEntryClick(circle);
        QVERIFY_SETTLED(popup);
        if (popup->isMaximized()) {
            popup->showNormal();
            QTRY_VERIFY(!popup->isMaximized());
            QVERIFY_SETTLED(popup);
        }
        QCOMPARE_FRAME(popup, normal);
    }

    void minimisedWithTwoPinnedPopupsAndRestored()
    {
        Guide guide;
        TBoardHighlight *usb = guide.form->USBHighlight;
        TBoardHighlight *pull = guide.form->PullHighlight;
        usb->MenuEntryClick(usb);
        QVERIFY_SETTLED(usb->Popup);
        pull->MenuEntryClick(pull);
        QVERIFY_SETTLED(pull->Popup);
        const QRect usbFrame = ServerFrame(usb->Popup);
        const QRect pullFrame = ServerFrame(pull->Popup);

        guide.form->showMinimized();
        QTRY_VERIFY(guide.form->isMinimized());
        // The window manager is given time to iconify it (a request to
        // restore that comes while it is still at it may be dropped), and is
        // asked again until it restores the window, as a task bar would be.
        if (!QTest::qWaitFor([&] { return Iconic(guide.form); }, 5000))
            qInfo("the window manager has not iconified the window; it is asked to restore it all the same");
        bool restored = false;
        for (int tries = 0; tries < 10 && !restored; ++tries) {
            Activate(guide.form);
            restored = QTest::qWaitFor([&] { return !guide.form->isMinimized(); }, 2000);
        }
        QVERIFY(restored);
        QVERIFY_SETTLED(guide.form);
        QVERIFY_SETTLED(usb->Popup);
        QVERIFY_SETTLED(pull->Popup);
        QCOMPARE_FRAME(usb->Popup, usbFrame);
        QCOMPARE_FRAME(pull->Popup, pullFrame);
        QCOMPARE_FRAME(guide.form, ServerFrame(guide.form));
    }

    // The frame may change as the main window is restored and maximised
    // again (openbox takes the borders off a maximised window); the program
    // knows it at once, and the photograph centres itself in the outer
    // width as it is then. Restored, the window asks for the whole work
    // area: openbox gives it, mutter gives its own restored size instead.
    void mainWindowRestoredAndMaximisedAgain()
    {
        Guide guide;
        const QRect area = guide.form->screen()->availableGeometry();
        const TBoardImage *image = guide.form->BoardImage1;
        guide.form->showNormal();
        QTRY_VERIFY(!guide.form->isMaximized());
        QVERIFY_SETTLED(guide.form);
        // mutter may still resize it once after it has settled.
        QTRY_VERIFY(Near(guide.form->BoundsRect(), ServerFrame(guide.form), guide.form));
        QCOMPARE(image->Left(), (guide.form->BoundsRect().width() - image->Width()) / 2);
        guide.form->showMaximized();
        QTRY_VERIFY(guide.form->isMaximized());
        QVERIFY_SETTLED(guide.form);
        QCOMPARE_FRAME(guide.form, area);
        QCOMPARE(image->Left(), (area.width() - image->Width()) / 2);
    }

    // Window-manager properties come from another process: a frame
    // property of the wrong format or length is no frame.
    void malformedFramePropertyIsNoFrame_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");
        QTest::newRow("two sides") << 32 << 2;
        QTest::newRow("16-bit values") << 16 << 4;
        QTest::newRow("8-bit values") << 8 << 16;
    }

    void malformedFramePropertyIsNoFrame()
    {
        QFETCH(int, format);
        QFETCH(int, count);
        Guide guide;
        TBoardHighlight *circle = guide.form->USBHighlight;
        circle->MenuEntryClick(circle);
        TPopupForm *popup = circle->Popup;
        QVERIFY_SETTLED(popup);

        uint32_t huge[16];
        std::fill(std::begin(huge), std::end(huge), 0x7f7f7f7fu);
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(popup->winId()),
                            Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, uint8_t(format), uint32_t(count), huge);
        xcb_flush(Connection());
        QTest::qWait(200);
        // No frame is known any more: the program goes by the window and
        // what Qt finds, never by the malformed figures.
        const QRect believed = popup->BoundsRect();
        const QRect nearScreen = popup->screen()->geometry().adjusted(-100, -100, 100, 100);
        QVERIFY2(believed.size().boundedTo(popup->size()) == popup->size() && nearScreen.contains(believed),
                 qPrintable(QStringLiteral("believed %1,%2 %3x%4")
                                .arg(believed.x())
                                .arg(believed.y())
                                .arg(believed.width())
                                .arg(believed.height())));
    }
};

TOOLKIT_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"

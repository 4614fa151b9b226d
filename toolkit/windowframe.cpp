// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

std::optional<QMargins> PlausibleFrameExtents(int format, int length, const quint32 *sides, QSize screenPixels)
{
    if (format != 32 || length != 4 * int(sizeof(quint32)) || !sides)
        return std::nullopt;
    const quint32 left = sides[0], right = sides[1], top = sides[2], bottom = sides[3];
    // In 64 bits, so that no sum of sides wraps round to a small one; a side
    // past INT_MAX, a negative one to whoever wrote it, fails here too.
    if (quint64(left) + right > quint64(qMax(screenPixels.width(), 0))
        || quint64(top) + bottom > quint64(qMax(screenPixels.height(), 0)))
        return std::nullopt;
    return QMargins(int(left), int(top), int(right), int(bottom));
}

#ifdef TOOLKIT_HAS_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// A window manager answers at once; one that never does must not hold up
// the window for long.
constexpr int kAnswerWaitMs = 100;
constexpr int kPollMicroseconds = 200;

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t RootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether the running window manager lists the atom among those it handles.
bool Supported(xcb_connection_t *connection, xcb_atom_t atom)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, RootWindow(connection), supported, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The window manager speaks in the screen's pixels, Qt's geometry in pixels
// scaled by the window's ratio.
QMargins DeviceIndependent(const QMargins &extents, const QWindow *window)
{
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(extents.left() / ratio), qRound(extents.top() / ratio), qRound(extents.right() / ratio),
                    qRound(extents.bottom() / ratio));
}

QSize ScreenPixels(const QWindow *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->geometry().size() * screen->devicePixelRatio() : QSize();
}

// The frame announced for the native window of the given Qt window, checked
// and in that window's device-independent pixels.
std::optional<QMargins> FrameExtents(xcb_connection_t *connection, const QWindow *window, xcb_atom_t extents)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply)
        return std::nullopt;
    const std::optional<QMargins> sides = PlausibleFrameExtents(
        reply->format, xcb_get_property_value_length(reply.get()),
        static_cast<const quint32 *>(xcb_get_property_value(reply.get())), ScreenPixels(window));
    return sides ? std::optional(DeviceIndependent(*sides, window)) : std::nullopt;
}

// The offscreen platform also speaks of X11, without a connection.
xcb_connection_t *X11Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
} // namespace

quint32 FrameExtentsAtom()
{
    xcb_connection_t *connection = X11Connection();
    return connection ? Atom(connection, "_NET_FRAME_EXTENTS") : 0;
}

std::optional<QMargins> WindowFrameExtents(const QWindow *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return std::nullopt;
    return FrameExtents(connection, window, Atom(connection, "_NET_FRAME_EXTENTS"));
}

TFrameQuestion::TFrameQuestion(Qt::WindowFlags flags, QWidget *parent)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    m_extentsAtom = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || m_extentsAtom == XCB_ATOM_NONE || !Supported(connection, request))
        return;

    // The window manager judges the frame by the window's type and hints,
    // which a native window carries from its creation on.
    m_standIn = new QWidget(parent, flags | Qt::Window);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(m_standIn->winId());
    message.type = request;
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

TFrameQuestion::~TFrameQuestion()
{
    delete m_standIn.data();
}

WId TFrameQuestion::StandIn() const
{
    return m_standIn ? m_standIn->winId() : 0;
}

std::optional<QMargins> TFrameQuestion::Answer() const
{
    xcb_connection_t *connection = X11Connection();
    if (!m_standIn || !connection)
        return std::nullopt;
    QElapsedTimer waited;
    waited.start();
    do {
        if (const std::optional<QMargins> answer = FrameExtents(connection, m_standIn->windowHandle(), m_extentsAtom))
            return answer;
        QThread::usleep(kPollMicroseconds);
    } while (waited.elapsed() < kAnswerWaitMs);
    return std::nullopt;
}

#else

TFrameQuestion::TFrameQuestion(Qt::WindowFlags, QWidget *) {}

TFrameQuestion::~TFrameQuestion() = default;

WId TFrameQuestion::StandIn() const
{
    return 0;
}

std::optional<QMargins> TFrameQuestion::Answer() const
{
    return std::nullopt;
}

quint32 FrameExtentsAtom()
{
    return 0;
}

std::optional<QMargins> WindowFrameExtents(const QWindow *)
{
    return std::nullopt;
}

#endif

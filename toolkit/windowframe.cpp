// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

// The length is in bytes, so four cardinals make 16. On a 1920 x 1080 screen the sides 5, 5, 30, 5
// pass, as 10 fits the width and 35 the height, and become QMargins(5, 30, 5, 5). An empty or
// invalid screen size counts as 0 and lets through nothing but four zeros.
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
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. The casts cannot overflow, since each side has just been held to an int dimension.
    return QMargins(int(left), int(top), int(right), int(bottom));
}

#ifdef TOOLKIT_HAS_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// xcb hands out replies allocated with malloc, which the caller must free; delete would be the
// wrong release.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE comes back when the request itself fails, not when the name is new.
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
    // The 1024 counts 32-bit units, so at most the first 1024 atoms of the list are searched.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, RootWindow(connection), supported, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    // A property that does not exist still gets a reply, with format 0, and so counts as not
    // supported. The check also guards the cast to 32-bit atoms below.
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

// The window's frame-extents property, read and checked: it comes from
// another process, and what no screen of screenPixels could show is no frame.
std::optional<QMargins> FrameExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents,
                                     QSize screenPixels)
{
    // Asks for at most four 32-bit units. A window without the property yields a reply of format
    // 0, which PlausibleFrameExtents turns down.
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply)
        return std::nullopt;
    return PlausibleFrameExtents(reply->format, xcb_get_property_value_length(reply.get()),
                                 static_cast<const quint32 *>(xcb_get_property_value(reply.get())), screenPixels);
}

// The window manager speaks in the screen's pixels, Qt's geometry in pixels
// scaled by the window's ratio.
QMargins DeviceIndependent(const QMargins &extents, const QWindow *window)
{
    // The ratio is a floating-point number, so sides are rounded, not cut: at ratio 2 a top of 37
    // pixels becomes 19.
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(extents.left() / ratio), qRound(extents.top() / ratio), qRound(extents.right() / ratio),
                    qRound(extents.bottom() / ratio));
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

// Needs the application object to exist, or no connection is found and both atoms stay 0. The
// request atom is kept only if the window manager lists it; without it Ask does nothing and
// Announcing is false, yet the filter still records the frames that arrive.
TWindowFrames::TWindowFrames()
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    m_extentsAtom = Atom(connection, "_NET_FRAME_EXTENTS");
    if (const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
        request != XCB_ATOM_NONE && Supported(connection, request))
        m_requestAtom = request;
    if (m_extentsAtom != XCB_ATOM_NONE)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowFrames::~TWindowFrames()
{
    // The application object may already be gone when this runs.
    if (m_extentsAtom != XCB_ATOM_NONE && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const QPointer<QWidget> &standIn : m_standIns)
        delete standIn.data();
}

// The window handle is checked before winId(), which would otherwise create a native window just
// to be asked about.
std::optional<QMargins> TWindowFrames::ReadFrame(const QWidget *window) const
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || m_extentsAtom == XCB_ATOM_NONE || !window->windowHandle())
        return std::nullopt;
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = handle->screen();
    // Qt gives the screen's size in scaled pixels; multiplying by the ratio restores the pixels
    // that the property is measured in.
    const QSize screenPixels = screen ? screen->geometry().size() * screen->devicePixelRatio() : QSize();
    const std::optional<QMargins> extents =
        FrameExtents(connection, xcb_window_t(window->winId()), m_extentsAtom, screenPixels);
    return extents ? std::optional(DeviceIndependent(*extents, window->windowHandle())) : std::nullopt;
}

void TWindowFrames::Ask(TFormBorderStyle style, Qt::WindowFlags flags, QWidget *parent)
{
    const auto index = size_t(style);
    xcb_connection_t *connection = X11Connection();
    if (!connection || !m_requestAtom || m_asked[index] || !m_known[index].isNull())
        return;
    // Set before the question goes out and not cleared again, so a window manager that never
    // answers is not asked twice for the style.
    m_asked[index] = true;
    // The window manager judges the frame by the window's type and hints,
    // which a native window carries from its creation on.
    auto *standIn = new QWidget(parent, flags | Qt::Window);
    m_standIns[index] = standIn;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    // winId() creates the native window without showing it; the message needs its id.
    message.window = xcb_window_t(standIn->winId());
    message.type = m_requestAtom;
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    // xcb buffers its requests, and nothing here waits for a reply that would push this one out.
    xcb_flush(connection);
}

bool TWindowFrames::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event that a client sent with SendEvent; masking it off leaves the
    // event's type.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notify->atom == m_extentsAtom)
        Heard(WId(notify->window), notify->state != XCB_PROPERTY_NEW_VALUE);
    return false; // Qt needs the event too
}

#else

// Without xcb both atoms keep their 0, so Announcing is false and Expected falls back to a learned
// frame or the platform's own.
TWindowFrames::TWindowFrames() = default;

TWindowFrames::~TWindowFrames() = default;

std::optional<QMargins> TWindowFrames::ReadFrame(const QWidget *) const
{
    return std::nullopt;
}

void TWindowFrames::Ask(TFormBorderStyle, Qt::WindowFlags, QWidget *) {}

bool TWindowFrames::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

#endif

void TWindowFrames::Heard(WId window, bool deleted)
{
    for (size_t style = 0; style < kStyles; ++style) {
        QWidget *standIn = m_standIns[style];
        if (!standIn || standIn->winId() != window)
            continue;
        // A frame learned from a real window in the meantime is not overwritten by the answer.
        if (const std::optional<QMargins> answer = deleted ? std::nullopt : ReadFrame(standIn);
            answer && m_known[style].isNull())
            m_known[style] = *answer;
        // It goes once Qt has dealt with the event about it.
        standIn->deleteLater();
        m_standIns[style] = nullptr;
        return;
    }
    // Finds nothing for a native window that belongs to no widget, and child widgets with a native
    // window of their own have no frame to announce.
    QWidget *widget = QWidget::find(window);
    if (widget && widget->isWindow())
        Announce(widget, deleted ? std::nullopt : ReadFrame(widget));
}

void TWindowFrames::Announce(QWidget *window, std::optional<QMargins> frame)
{
    if (frame)
        m_announced.insert(window->winId(), *frame);
    else
        m_announced.remove(window->winId());
    // Emitted after the table is updated, so that a slot calling Announced sees the new state. It
    // is also emitted when the frame is the same as before.
    emit FrameChanged(window);
}

std::optional<QMargins> TWindowFrames::Announced(const QWidget *window) const
{
    // internalWinId() is used because winId() would create a native window as a side effect of
    // this query.
    if (!window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto found = m_announced.constFind(window->internalWinId());
    return found == m_announced.constEnd() ? std::nullopt : std::optional(*found);
}

// Refreshes an existing entry and never adds a first one. It emits no FrameChanged, so the caller
// has to look at Announced afterwards.
void TWindowFrames::ReadAgain(const QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created) || !m_announced.contains(window->internalWinId()))
        return;
    if (const std::optional<QMargins> frame = ReadFrame(window))
        m_announced.insert(window->internalWinId(), *frame);
    else
        m_announced.remove(window->internalWinId());
}

void TWindowFrames::Forget(const QWidget *window)
{
    m_announced.remove(window->internalWinId());
}

// Null margins stand for "not known" in m_known, so a style learned with a frame of four zeros is
// passed over here like one never seen.
QMargins TWindowFrames::Expected(TFormBorderStyle style) const
{
    if (!m_known[size_t(style)].isNull())
        return m_known[size_t(style)];
    const auto other =
        std::find_if(m_known.begin(), m_known.end(), [](const QMargins &frame) { return !frame.isNull(); });
    if (other != m_known.end())
        return *other;
    // An answer may still come, so no frame is claimed until then, and the platform's is not
    // consulted.
    if (Announcing())
        return {};
    // The frame margins exist only once the probe has a platform window, which create() makes
    // without showing it. The result is kept, so the probe is made once.
    if (!m_platformFrame) {
        QWindow probe;
        probe.create();
        m_platformFrame = probe.frameMargins();
    }
    return *m_platformFrame;
}

// Replaces whatever was known, including the answer to a question. Null margins make the style
// unknown again, but a style already asked about is not asked a second time.
void TWindowFrames::Learn(TFormBorderStyle style, const QMargins &frame)
{
    m_known[size_t(style)] = frame;
}

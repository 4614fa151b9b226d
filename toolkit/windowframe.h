// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QPointer>
#include <QWidget>
#include <Qt>

#include <array>
#include <optional>

// The frame announced by a _NET_FRAME_EXTENTS property (its format, its
// length in bytes and its data: left, right, top, bottom), in the screen's
// pixels, when it can be one: four 32-bit cardinals, each side a number the
// screen could show, and both pairs of sides together no wider or taller
// than the screen. Anything else (a broken or hostile window manager, or
// another client that set the property) leaves the frame unknown.
std::optional<QMargins> PlausibleFrameExtents(int format, int length, const quint32 *sides, QSize screenPixels);

// The kinds of frame a form may have. bsSizeToolWin: a resizable window with
// a small caption and a close box only.
enum class TFormBorderStyle { bsSizeable, bsSizeToolWin };

// Everything the program knows about the frames that a window manager puts
// round its windows, and the one place that learns them.
//
// An X11 window manager announces a window's frame in the window's
// _NET_FRAME_EXTENTS property; the change arrives as an event in order with
// the moves and resizes that go with it, so a window learns its frame at the
// moment it is framed or re-framed, however busy the machine is. Before a
// window of some border style has been framed, the window manager can be
// asked which frame it would give one (_NET_REQUEST_FRAME_EXTENTS, through a
// hidden stand-in of the same kind); the answer comes the same way, and
// nothing waits for it. Off X11 nothing is watched or asked: offscreen Qt
// knows the frame at once, and elsewhere the program cannot place windows.
//
// The application object owns the one of a running program; the frames a
// window of each style had are the program's, and go with it.
class TWindowFrames : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    TWindowFrames();
    ~TWindowFrames() override;

    // Whether a window manager announces the frames of the program's
    // windows (on X11, one that also answers questions about them).
    bool Announcing() const { return m_extentsAtom != 0 && m_requestAtom != 0; }
    // The frame that the window manager has announced for the window's
    // current native window, in the window's device-independent pixels.
    std::optional<QMargins> Announced(const QWidget *window) const;
    // The news of a window's frame, or that it has none: the X11 event
    // filter hands it on, and a test may play the window manager.
    void Announce(QWidget *window, std::optional<QMargins> frame);
    // Reads the window's frame property again, for when the news of a new
    // frame may come after a resize that it goes with.
    void ReadAgain(const QWidget *window);
    // The window has a new native window, of which nothing is known yet.
    void Forget(const QWidget *window);

    // The frame a window of the style can expect before it is framed: that
    // of an earlier one, or the window manager's answer to a question; else
    // that of another style, a nearer guess than none. Where no window
    // manager announces frames, the platform's (offscreen Qt draws one of
    // its own), known as soon as a window exists.
    QMargins Expected(TFormBorderStyle style) const;
    // A window of the style, framed and in its normal state, has the frame.
    void Learn(TFormBorderStyle style, const QMargins &frame);
    // Asks the window manager, without waiting, which frame it would give a
    // window with these flags belonging to parent; once per style, and not
    // once one is known. The answer comes as the event loop turns, and
    // Expected gives it from then on. It costs a hidden window.
    void Ask(TFormBorderStyle style, Qt::WindowFlags flags, QWidget *parent);

signals:
    // The window manager framed the window, re-framed it, or took its
    // frame away (Announced then says nothing).
    void FrameChanged(QWidget *window);

protected:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    static constexpr size_t kStyles = size_t(TFormBorderStyle::bsSizeToolWin) + 1;
    // The window's frame property, if it holds a frame.
    std::optional<QMargins> ReadFrame(const QWidget *window) const;
    void Heard(WId window, bool deleted);

    // The X11 atoms, looked up once; 0 off X11.
    quint32 m_extentsAtom = 0;
    quint32 m_requestAtom = 0;
    std::array<QMargins, kStyles> m_known;
    std::array<bool, kStyles> m_asked{};
    // The stand-ins of the questions whose answer has not come yet.
    std::array<QPointer<QWidget>, kStyles> m_standIns;
    QHash<WId, QMargins> m_announced;
    // Without a window manager that announces frames: the platform's own.
    mutable std::optional<QMargins> m_platformFrame;
};

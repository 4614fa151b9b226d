// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QSize>
#include <QPointer>
#include <QWidget>
#include <Qt>

#include <optional>

// A question to the window manager: which frame would it put round a
// top-level window with these flags (the X11 desktop's frame-extents
// request)? It lets an outer size be worked out right before a window is
// first framed. A hidden stand-in window of the same kind asks, so that the
// real one is not created before its time; it belongs to the given parent
// (a transient window's frame may differ), and dies with the question or
// with that parent. Asking does not wait, so a program can ask at an idle
// moment for a window it will show later. Nothing is asked off X11 or
// without a window manager that takes the request.
class TFrameQuestion
{
public:
    TFrameQuestion(Qt::WindowFlags flags, QWidget *parent);
    ~TFrameQuestion();
    TFrameQuestion(const TFrameQuestion &) = delete;
    TFrameQuestion &operator=(const TFrameQuestion &) = delete;

    // The native window whose frame-extents property will carry the
    // answer; 0 when nothing was asked.
    WId StandIn() const;
    // The answer, in device-independent pixels; waits a short while for it
    // when it has not come yet. Nothing when nothing was asked, or when the
    // window manager did not answer in time.
    std::optional<QMargins> Answer() const;

private:
    QPointer<QWidget> m_standIn;
    // The property that carries the answer.
    quint32 m_extentsAtom = 0;
};

// The frame announced by a _NET_FRAME_EXTENTS property (its format, its
// length in bytes and its data: left, right, top, bottom), in the screen's
// pixels, when it can be one: four 32-bit cardinals, each side a number the
// screen could show, and both pairs of sides together no wider or taller
// than the screen. Anything else (a broken or hostile window manager, or
// another client that set the property) leaves the frame unknown.
std::optional<QMargins> PlausibleFrameExtents(int format, int length, const quint32 *sides, QSize screenPixels);

// The X11 atom that names the frame-extents property, or 0 off X11.
quint32 FrameExtentsAtom();
class QWindow;
// The frame that the window manager has announced for the window, if it has
// announced one, in the window's device-independent pixels.
std::optional<QMargins> WindowFrameExtents(const QWindow *window);

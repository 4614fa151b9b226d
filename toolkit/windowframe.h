// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <Qt>

#include <optional>

// Asks the window manager which frame it would put round a top-level window
// with these flags (the X11 desktop's frame-extents request), so that an
// outer size can be worked out right before a window is first framed. A
// hidden stand-in window of the same kind asks, so that the real one is not
// created before its time. Nothing comes back off X11, without a window
// manager that takes the request, or when it does not answer within a short
// wait.
std::optional<QMargins> AnnouncedFrame(Qt::WindowFlags flags);

// The X11 atom that names the frame-extents property, or 0 off X11.
quint32 FrameExtentsAtom();
class QWindow;
// The frame that the window manager has announced for the window, if it has
// announced one, in the window's device-independent pixels.
std::optional<QMargins> WindowFrameExtents(const QWindow *window);

// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// What the environment tells of the window systems on offer, read before the
// Qt application exists. An empty value counts as unset, as Qt counts it.
struct TSessionEnvironment
{
    QByteArray QtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    QByteArray WaylandDisplay; // WAYLAND_DISPLAY
    QByteArray SessionType;    // XDG_SESSION_TYPE
    QByteArray Display;        // DISPLAY: an X server, XWayland's on a Wayland desktop

    static TSessionEnvironment Current();
};

// The platform to ask Qt for, or empty to leave the choice to Qt.
//
// Where Qt would look for Wayland first (a Wayland display or session named)
// and an X server is named too (XWayland), X11 is asked for, Wayland kept as
// the fallback: a Wayland client cannot place its windows, centre them or
// keep them above the main window, and the programs place all of theirs.
// Without an X server Qt's choice stands, which is Wayland there; so does a
// platform that the user named.
QByteArray ChoosePlatform(const TSessionEnvironment &environment);

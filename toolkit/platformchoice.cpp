// SPDX-License-Identifier: MIT
#include "platformchoice.h"

namespace {
// X11 first; should the X server not answer, Wayland all the same rather
// than no window at all.
constexpr char kX11ThenWayland[] = "xcb;wayland";
} // namespace

TSessionEnvironment TSessionEnvironment::Current()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")};
}

QByteArray ChoosePlatform(const TSessionEnvironment &environment)
{
    if (!environment.QtPlatform.isEmpty() || environment.Display.isEmpty())
        return {};
    const bool waylandOffered = !environment.WaylandDisplay.isEmpty() || environment.SessionType == "wayland";
    return waylandOffered ? QByteArray(kX11ThenWayland) : QByteArray();
}

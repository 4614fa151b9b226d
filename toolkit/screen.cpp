// SPDX-License-Identifier: MIT
#include "screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
// Answers screen and cursor queries from these overrides while they are set and from Qt otherwise,
// deciding afresh on each call.
QRect g_geometryOverride;
QRect g_workAreaOverride;
std::function<QPoint()> g_cursorSource;
}

QRect TScreen::Geometry()
{
    // A rectangle with zero or negative width or height also counts as unset.
    if (!g_geometryOverride.isEmpty())
        return g_geometryOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect TScreen::WorkArea()
{
    // Tested apart from the geometry override: with only that set, a real screen still supplies
    // the work area.
    if (!g_workAreaOverride.isEmpty())
        return g_workAreaOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : Geometry();
}

void TScreen::SetGeometryOverride(const QRect &geometry, const QRect &workArea)
{
    g_geometryOverride = geometry;
    g_workAreaOverride = workArea;
}

QPoint GetCursorPos()
{
    return g_cursorSource ? g_cursorSource() : QCursor::pos();
}

void SetCursorPosSource(std::function<QPoint()> source)
{
    g_cursorSource = std::move(source);
}

// SPDX-License-Identifier: MIT
#include "screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
QRect g_geometryOverride;
std::function<QPoint()> g_cursorSource;
}

QRect TScreen::Geometry()
{
    if (!g_geometryOverride.isEmpty())
        return g_geometryOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect TScreen::WorkArea()
{
    if (!g_geometryOverride.isEmpty())
        return g_geometryOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : Geometry();
}

void TScreen::SetGeometryOverride(const QRect &geometry)
{
    g_geometryOverride = geometry;
}

QPoint GetCursorPos()
{
    return g_cursorSource ? g_cursorSource() : QCursor::pos();
}

void SetCursorPosSource(std::function<QPoint()> source)
{
    g_cursorSource = std::move(source);
}

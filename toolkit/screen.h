// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

// Screen size and cursor position, each a seam that tests can set.
class TScreen
{
public:
    static int Width() { return Geometry().width(); }
    static int Height() { return Geometry().height(); }
    static QRect Geometry();
    // The screen less task bars: where a maximised window goes.
    static QRect WorkArea();
    // Pretends the screen has this size and work area; empty rectangles undo it.
    static void SetGeometryOverride(const QRect &geometry, const QRect &workArea);
};

QPoint GetCursorPos();
// Replaces the cursor position source; an empty function restores the real one.
void SetCursorPosSource(std::function<QPoint()> source);

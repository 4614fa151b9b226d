// SPDX-License-Identifier: MIT
#pragma once

#include "screen.h"

// Pretends, for its lifetime, that the screen has the given size and work area.
class FakeScreen
{
public:
    explicit FakeScreen(const QRect &geometry, const QRect &workArea = {})
    {
        TScreen::SetGeometryOverride(geometry, workArea.isEmpty() ? geometry : workArea);
    }
    ~FakeScreen() { TScreen::SetGeometryOverride({}, {}); }
    FakeScreen(const FakeScreen &) = delete;
    FakeScreen &operator=(const FakeScreen &) = delete;
};

// Puts the cursor, as the program reads it, wherever the test says.
class FakeCursor
{
public:
    explicit FakeCursor(QPoint position = {}) : pos(position)
    {
        SetCursorPosSource([this] { return pos; });
    }
    ~FakeCursor() { SetCursorPosSource({}); }
    FakeCursor(const FakeCursor &) = delete;
    FakeCursor &operator=(const FakeCursor &) = delete;

    QPoint pos;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "clock.h"

#include <QCoreApplication>

// A clock for tests: time moves only when the program waits, and a wait
// takes no real time, so multi-second waits finish at once.
class FakeClock : public TClock
{
public:
    FakeClock() { TClock::SetCurrent(this); }
    ~FakeClock() override { TClock::SetCurrent(nullptr); }

    uint32_t TickCount() override { return now; }
    void WaitForMessages(int milliseconds) override
    {
        ++waits;
        QCoreApplication::processEvents();
        now += uint32_t(milliseconds);
    }

    uint32_t now = 0xFFFFF000u; // near the wrap, which waits must survive
    int waits = 0;
};

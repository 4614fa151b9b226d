// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class QObject;

// The millisecond tick count, the wait for window messages and the timers
// that window timers run on. Tests put a clock of their own in place so that
// waits of seconds take no time and timers fire when the test lets time pass.
class TClock
{
public:
    virtual ~TClock() = default;

    // Milliseconds since an arbitrary start; wraps around after 49.7 days.
    virtual uint32_t TickCount();
    // Handles the pending messages, then sleeps on the event loop until a
    // message arrives or milliseconds have passed (no waiting when 0).
    virtual void WaitForMessages(int milliseconds);
    // Starts a timer that sends receiver a QTimerEvent with the returned id
    // once every period, through the message loop; 0 when none can be had.
    virtual int StartTimer(QObject *receiver, int milliseconds);
    virtual void StopTimer(QObject *receiver, int id);

    static TClock &Current();
    // Installs a replacement; nullptr goes back to the real clock.
    static void SetCurrent(TClock *clock);
};

uint32_t GetTickCount();

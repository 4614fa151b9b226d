// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The millisecond tick count and the wait for window messages. Tests put a
// clock of their own in place so that waits of seconds take no time.
class TClock
{
public:
    virtual ~TClock() = default;

    // Milliseconds since an arbitrary start; wraps around after 49.7 days.
    virtual uint32_t TickCount();
    // Handles the pending messages, then sleeps on the event loop until a
    // message arrives or milliseconds have passed (no waiting when 0).
    virtual void WaitForMessages(int milliseconds);

    static TClock &Current();
    // Installs a replacement; nullptr goes back to the real clock.
    static void SetCurrent(TClock *clock);
};

uint32_t GetTickCount();

// SPDX-License-Identifier: MIT
#pragma once

#include "clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

// A clock for tests: time moves only when the program (or the test) waits,
// and a wait takes no real time, so multi-second waits finish at once. The
// timers started on it fire, in time order, during the waits that pass their
// moments; refuseTimers makes it refuse to start any, as an exhausted system
// would.
class FakeClock : public TClock
{
public:
    FakeClock() { TClock::SetCurrent(this); }
    ~FakeClock() override { TClock::SetCurrent(nullptr); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    uint32_t TickCount() override { return now; }
    void WaitForMessages(int milliseconds) override
    {
        ++waits;
        QCoreApplication::processEvents();
        const uint32_t end = now + uint32_t(std::max(milliseconds, 0));
        while (const Timer *timer = NextDue(end)) {
            // The receiver may start and stop timers, so take what is needed first.
            const QPointer<QObject> receiver = timer->receiver;
            const int id = timer->id;
            now = timer->due;
            Rearm(id);
            if (receiver) {
                QTimerEvent event(id);
                QCoreApplication::sendEvent(receiver, &event);
            }
            QCoreApplication::processEvents();
        }
        now = end;
    }

    int StartTimer(QObject *receiver, int milliseconds) override
    {
        if (refuseTimers)
            return 0;
        timers.push_back({receiver, ++lastId, milliseconds, now + uint32_t(milliseconds)});
        return lastId;
    }
    void StopTimer(QObject *, int id) override
    {
        std::erase_if(timers, [id](const Timer &timer) { return timer.id == id; });
    }

    struct Timer
    {
        QPointer<QObject> receiver;
        int id = 0;
        int period = 0;
        uint32_t due = 0;
    };

    uint32_t now = 0xFFFFF000u; // near the wrap, which waits and timers must survive
    int waits = 0;
    bool refuseTimers = false;
    std::vector<Timer> timers;

private:
    // The timer that falls due first, no later than end.
    const Timer *NextDue(uint32_t end) const
    {
        const Timer *first = nullptr;
        for (const Timer &timer : timers) {
            const uint32_t in = timer.due - now;
            if (in <= end - now && (!first || in < first->due - now))
                first = &timer;
        }
        return first;
    }
    void Rearm(int id)
    {
        for (Timer &timer : timers)
            if (timer.id == id)
                timer.due += uint32_t(std::max(timer.period, 1));
    }

    int lastId = 0;
};

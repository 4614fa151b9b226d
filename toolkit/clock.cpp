// SPDX-License-Identifier: MIT
#include "clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace {
TClock *g_current = nullptr;
}

uint32_t TClock::TickCount()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TClock::WaitForMessages(int milliseconds)
{
    QCoreApplication::processEvents();
    if (milliseconds <= 0)
        return;
    // The timer only wakes the dispatcher: blocking in it costs no processor
    // time, and any message that arrives first is handled at once.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int TClock::StartTimer(QObject *receiver, int milliseconds)
{
    // Precise, so that a period is never cut short.
    return receiver->startTimer(milliseconds, Qt::PreciseTimer);
}

void TClock::StopTimer(QObject *receiver, int id)
{
    receiver->killTimer(id);
}

TClock &TClock::Current()
{
    static TClock real;
    return g_current ? *g_current : real;
}

void TClock::SetCurrent(TClock *clock)
{
    g_current = clock;
}

uint32_t GetTickCount()
{
    return TClock::Current().TickCount();
}

// SPDX-License-Identifier: MIT
#include "utilitywindow.h"

#include <QScopeGuard>
#include <QTimerEvent>

#include "application.h"
#include "clock.h"

#include <algorithm>
#include <unordered_set>

namespace {
// As with the system's window timers: a shorter period would keep the loop
// from ever going idle.
constexpr int kMinimumInterval = 10;

// The windows that exist, so that a released handle is refused rather than used.
std::unordered_set<const TUtilityWindow *> &Windows()
{
    static std::unordered_set<const TUtilityWindow *> windows;
    return windows;
}
} // namespace

TUtilityWindow::TUtilityWindow(TWndMethod procedure) : m_procedure(std::move(procedure))
{
    Windows().insert(this);
}

TUtilityWindow::~TUtilityWindow()
{
    Windows().erase(this);
}

bool TUtilityWindow::StartTimer(uintptr_t id, int intervalMs)
{
    if (intervalMs < 0)
        return false;
    StopTimer(id);
    const int qtId = TClock::Current().StartTimer(this, std::max(intervalMs, kMinimumInterval));
    if (qtId == 0)
        return false;
    m_timers[id] = qtId;
    return true;
}

bool TUtilityWindow::StopTimer(uintptr_t id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    TClock::Current().StopTimer(this, it->second);
    m_timers.erase(it);
    return true;
}

bool TUtilityWindow::event(QEvent *event)
{
    if (event->type() != TMessageEvent::EventType())
        return QObject::event(event);
    Deliver(static_cast<TMessageEvent *>(event)->Message);
    return true;
}

void TUtilityWindow::timerEvent(QTimerEvent *event)
{
    const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                                 [event](const auto &timer) { return timer.second == event->timerId(); });
    if (it == m_timers.end())
        return;
    const uintptr_t id = it->first;
    // A tick whose handler, or the error box it raised, still runs a loop of
    // its own is not run again inside itself: boxes would pile up once per
    // period. The next expiry after it brings the next tick.
    if (!m_ticking.insert(id).second)
        return;
    TMessage message{WM_TIMER, intptr_t(id), 0, 0};
    CallGuarded([&] { Deliver(message); });
    m_ticking.erase(id);
}

void TUtilityWindow::Release()
{
    Windows().erase(this);
    m_procedure = nullptr;
    while (!m_timers.empty())
        StopTimer(m_timers.begin()->first);
    // Inside its own procedure the window is still in use further up the stack.
    if (m_delivering > 0)
        deleteLater();
    else
        delete this;
}

void TUtilityWindow::Deliver(TMessage &message)
{
    // Copied, so that the procedure may release its own window.
    const TWndMethod procedure = m_procedure;
    if (!procedure)
        return;
    ++m_delivering;
    const auto delivered = qScopeGuard([this] { --m_delivering; });
    procedure(message);
}

HWND AllocateHWnd(TWndMethod method)
{
    return new TUtilityWindow(std::move(method));
}

void DeallocateHWnd(HWND hwnd)
{
    if (IsWindow(hwnd))
        hwnd->Release();
}

bool IsWindow(HWND hwnd)
{
    return hwnd && Windows().contains(hwnd);
}

intptr_t DefWindowProc(HWND, int, intptr_t, intptr_t)
{
    return 0;
}

bool SetTimer(HWND hwnd, uintptr_t id, int intervalMs)
{
    return IsWindow(hwnd) && hwnd->StartTimer(id, intervalMs);
}

bool KillTimer(HWND hwnd, uintptr_t id)
{
    return IsWindow(hwnd) && hwnd->StopTimer(id);
}

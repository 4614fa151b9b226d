// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include "messages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

using TWndMethod = std::function<void(TMessage &message)>;

// A hidden window that exists only to receive messages: whatever is sent to
// it and every expiry of its timers goes to its window procedure. Programs
// hold it by its handle and use the functions below.
class TUtilityWindow : public QObject
{
public:
    // Starts timer id, or restarts its period when it already runs.
    bool StartTimer(uintptr_t id, int intervalMs);
    bool StopTimer(uintptr_t id);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend TUtilityWindow *AllocateHWnd(TWndMethod method);
    friend void DeallocateHWnd(TUtilityWindow *hwnd);
    explicit TUtilityWindow(TWndMethod procedure);
    ~TUtilityWindow() override;
    void Release();
    void Deliver(TMessage &message);

    TWndMethod m_procedure;
    std::map<uintptr_t, int> m_timers; // window timer id -> Qt timer id
    std::set<uintptr_t> m_ticking;     // timers whose tick is being handled
    int m_delivering = 0;
};

using HWND = TUtilityWindow *;

// Raised when the system refuses a resource such as a window timer.
class EOutOfResources : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Makes a hidden window whose window procedure is method. SendMessage reaches
// it like any other receiver.
HWND AllocateHWnd(TWndMethod method);
// Releases the window and stops its timers; the handle is then no window any
// more. Safe from inside the window's own procedure; a null handle is ignored.
void DeallocateHWnd(HWND hwnd);
// Whether hwnd is a window that was allocated and not yet released.
bool IsWindow(HWND hwnd);
// The default procedure for the messages a window procedure does not handle.
intptr_t DefWindowProc(HWND hwnd, int msg, intptr_t wParam, intptr_t lParam);

// Starts timer id on the window, or restarts its period when it already
// runs. Each expiry delivers WM_TIMER (WParam = id) to the window procedure
// through the message loop; what the procedure throws there is shown in the
// standard error box and the timer runs on. Periods below 10 ms count as
// 10 ms. Returns false, starting nothing, for a handle that is no window and
// for a negative period.
bool SetTimer(HWND hwnd, uintptr_t id, int intervalMs);
// Stops timer id; false when the window has no such timer.
bool KillTimer(HWND hwnd, uintptr_t id);

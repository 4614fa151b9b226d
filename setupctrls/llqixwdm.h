// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The maker's PCI driver library, bound by name at run time for the whole
// process: one slot per entry point, empty until BindDriverLibrary finds it.
// The library is never unloaded, so a filled slot stays callable to the end.
namespace LLQIXWDM {
// The number of installed cards: 1 or more means cards 0 to count - 1 exist.
using TGetNumCards = int32_t (*)();
// The other entry points: their parameters and results belong to the host
// code that calls them, which casts the slot to the type it knows.
using TDriverProc = void (*)();

inline TGetNumCards GetNumCards = nullptr;
inline TDriverProc QueryCardInfo = nullptr;
inline TDriverProc QueryBARBase = nullptr;
inline TDriverProc WaitForIRQ = nullptr;
inline TDriverProc COSWaitForIRQ = nullptr;
inline TDriverProc WDGHandleIRQ = nullptr;
inline TDriverProc AbortRequest = nullptr;
inline TDriverProc CloseCard = nullptr;
inline TDriverProc WDGInit = nullptr;
inline TDriverProc WDGSetTimeout = nullptr;
inline TDriverProc WDGSetResetDuration = nullptr;
inline TDriverProc WDGPet = nullptr;
inline TDriverProc WDGReadTemp = nullptr;
inline TDriverProc WDGReadStatus = nullptr;
inline TDriverProc WDGStart = nullptr;
inline TDriverProc WDGStop = nullptr;
inline TDriverProc EmergencyReboot = nullptr;
inline TDriverProc InPortB = nullptr;
inline TDriverProc OutPortB = nullptr;
inline TDriverProc InPort = nullptr;
inline TDriverProc OutPort = nullptr;
inline TDriverProc InPortL = nullptr;
inline TDriverProc OutPortL = nullptr;
inline TDriverProc InPortDWord = nullptr;
inline TDriverProc OutPortDWord = nullptr;
inline TDriverProc RelInPortB = nullptr;
inline TDriverProc RelOutPortB = nullptr;
inline TDriverProc RelInPort = nullptr;
inline TDriverProc RelOutPort = nullptr;
inline TDriverProc RelInPortL = nullptr;
inline TDriverProc RelOutPortL = nullptr;
inline TDriverProc RelInPortDWord = nullptr;
inline TDriverProc RelOutPortDWord = nullptr;

// True when the last binding filled every slot.
inline bool DriverBound = false;
// Why the last binding did not find GetNumCards, as one line for the
// technician: the library that could not be loaded with the loader's reason,
// or the library file that lacks the entry point. Empty when it found it.
inline QString CardCountProblem;

// Loads "QIXWDM.dll" and looks every entry point up. Without the library the
// slots keep what they hold; a library that lacks some names fills the others
// and leaves DriverBound false, so the next call tries again. Once every slot
// is filled, further calls do nothing.
void BindDriverLibrary();
} // namespace LLQIXWDM

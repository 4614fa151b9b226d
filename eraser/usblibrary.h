// SPDX-License-Identifier: MIT
#pragma once

#include "library.h"
#include "qixusb.h"

#include <QString>

// The USB device library, loaded by name at start (besides being linked) to
// find its close entry point, which rediscovery uses when it is there, and
// the entry point by which a library says that its devices are simulated.
struct TUsbLibrary
{
    HMODULE Handle = nullptr;
    QIXUSB_CloseDeviceProc CloseDevice = nullptr;
    // Absent from a real device library: a technician must never take a
    // simulated erase for a real one.
    QIXUSB_SimulationRefusalProc SimulationRefusal = nullptr;

    bool Simulated() const { return SimulationRefusal != nullptr; }
    // Why the simulated device could not be used at the last discovery;
    // empty when nothing was refused or the library is a real one.
    QString Refusal() const;
};

extern TUsbLibrary UsbLibrary;

// Neither result is checked: without the entry point the close calls are skipped.
void LoadUsbLibrary();
void ReleaseUsbLibrary();

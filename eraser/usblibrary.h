// SPDX-License-Identifier: MIT
#pragma once

#include "library.h"
#include "qixusb.h"

#include <QString>

// The USB device library, bound by name at start. The eight entry points the
// eraser works with must all be there, or blanko does not start; binding
// them here rather than at load time lets it say so in a window, where a
// start from the desktop menu would otherwise end without a word. Two more
// are optional: the close entry point, which rediscovery uses when it is
// there, and the one by which a library says that its devices are simulated.
struct TUsbLibrary
{
    HMODULE Handle = nullptr;
    decltype(&::ResolveDeviceIndex) ResolveDeviceIndex = nullptr;
    decltype(&::GetDevices) GetDevices = nullptr;
    decltype(&::QueryDeviceInfo) QueryDeviceInfo = nullptr;
    decltype(&::GetDeviceSerialNumber) GetDeviceSerialNumber = nullptr;
    decltype(&::GenericVendorRead) GenericVendorRead = nullptr;
    decltype(&::GenericVendorWrite) GenericVendorWrite = nullptr;
    decltype(&::QIXUSB_FlashEraseSector) FlashEraseSector = nullptr;
    decltype(&::DACSetChannelCal) DACSetChannelCal = nullptr;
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

// The library as the programs name it.
inline const QString kUsbLibraryName = QStringLiteral("QIXUSB.dll");

// Loads the library and binds its entry points. Returns why the eraser
// cannot work with it (the loader's reason, or the first entry point it
// lacks), empty when it can; then nothing is left bound. A missing optional
// entry point is no reason: its calls are skipped.
QString LoadUsbLibrary(const QString &name = kUsbLibraryName);
void ReleaseUsbLibrary();
// What blanko tells a user whose USB device library is missing or broken.
QString UsbLibraryMissingText(const QString &reason);

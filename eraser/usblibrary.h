// SPDX-License-Identifier: MIT
#pragma once

#include "library.h"
#include "qixusb.h"

// The USB device library, loaded by name at start (besides being linked) to
// find its close entry point, which rediscovery uses when it is there.
struct TUsbLibrary
{
    HMODULE Handle = nullptr;
    QIXUSB_CloseDeviceProc CloseDevice = nullptr;
};

extern TUsbLibrary UsbLibrary;

// Neither result is checked: without the entry point the close calls are skipped.
void LoadUsbLibrary();
void ReleaseUsbLibrary();

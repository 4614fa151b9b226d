// SPDX-License-Identifier: MIT
#include "usblibrary.h"

TUsbLibrary UsbLibrary;

void LoadUsbLibrary()
{
    UsbLibrary.Handle = LoadLibrary(QStringLiteral("QIXUSB.dll"));
    UsbLibrary.CloseDevice =
        reinterpret_cast<QIXUSB_CloseDeviceProc>(GetProcAddress(UsbLibrary.Handle, "QIXUSB_CloseDevice"));
}

void ReleaseUsbLibrary()
{
    FreeLibrary(UsbLibrary.Handle);
    UsbLibrary = TUsbLibrary();
}

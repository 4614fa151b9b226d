// SPDX-License-Identifier: MIT
#include "usblibrary.h"

TUsbLibrary UsbLibrary;

void LoadUsbLibrary()
{
    UsbLibrary.Handle = LoadLibrary(QStringLiteral("QIXUSB.dll"));
    UsbLibrary.CloseDevice =
        reinterpret_cast<QIXUSB_CloseDeviceProc>(GetProcAddress(UsbLibrary.Handle, "QIXUSB_CloseDevice"));
    UsbLibrary.SimulationRefusal = reinterpret_cast<QIXUSB_SimulationRefusalProc>(
        GetProcAddress(UsbLibrary.Handle, QIXUSB_SIMULATION_ENTRY_POINT));
}

QString TUsbLibrary::Refusal() const
{
    if (!SimulationRefusal)
        return {};
    QByteArray text(256, '\0');
    // The length of the whole reason comes back, so a second call gets all of a long one.
    const uint32_t length = SimulationRefusal(text.data(), uint32_t(text.size()));
    if (length >= uint32_t(text.size())) {
        text.resize(qsizetype(length) + 1);
        SimulationRefusal(text.data(), uint32_t(text.size()));
    }
    return QString::fromLocal8Bit(text.constData());
}

void ReleaseUsbLibrary()
{
    FreeLibrary(UsbLibrary.Handle);
    UsbLibrary = TUsbLibrary();
}

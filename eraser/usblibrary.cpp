// SPDX-License-Identifier: MIT
#include "usblibrary.h"

// Loads the USB device library at run time and keeps its handle and entry points in one global
// table. LoadUsbLibrary stores the handle first, because names are looked up through it, then
// requires eight entry points and tolerates the absence of two. A failed load resets the table and
// returns the reason as text.
TUsbLibrary UsbLibrary;

namespace {
template <typename Proc>
Proc EntryPoint(const char *name)
{
    return reinterpret_cast<Proc>(GetProcAddress(UsbLibrary.Handle, name));
}

// Binds one entry point the eraser cannot do without; a missing one is the
// reason, in the loader's words.
template <typename Proc>
bool Bind(Proc *slot, const char *name, QString *reason)
{
    *slot = EntryPoint<Proc>(name);
    if (!*slot)
        *reason = LibraryError();
    return *slot != nullptr;
}
} // namespace

QString LoadUsbLibrary(const QString &name)
{
    UsbLibrary.Handle = LoadLibrary(name);
    if (!UsbLibrary.Handle)
        return LibraryError();
    QString reason;
    TUsbLibrary &usb = UsbLibrary;
    // The chain stops at the first missing name, so the reason describes that one and the later
    // slots stay null.
    const bool complete = Bind(&usb.ResolveDeviceIndex, "ResolveDeviceIndex", &reason)
                          && Bind(&usb.GetDevices, "GetDevices", &reason)
                          && Bind(&usb.QueryDeviceInfo, "QueryDeviceInfo", &reason)
                          && Bind(&usb.GetDeviceSerialNumber, "GetDeviceSerialNumber", &reason)
                          && Bind(&usb.GenericVendorRead, "GenericVendorRead", &reason)
                          && Bind(&usb.GenericVendorWrite, "GenericVendorWrite", &reason)
                          && Bind(&usb.FlashEraseSector, "QIXUSB_FlashEraseSector", &reason)
                          && Bind(&usb.DACSetChannelCal, "DACSetChannelCal", &reason);
    if (!complete) {
        ReleaseUsbLibrary();
        return reason;
    }
    usb.CloseDevice = EntryPoint<QIXUSB_CloseDeviceProc>("QIXUSB_CloseDevice");
    usb.SimulationRefusal = EntryPoint<QIXUSB_SimulationRefusalProc>(QIXUSB_SIMULATION_ENTRY_POINT);
    LibraryError(); // a missing optional entry point is no one's concern
    return {};
}

QString TUsbLibrary::Refusal() const
{
    if (!SimulationRefusal)
        return {};
    QByteArray text(256, '\0');
    // The length of the whole reason comes back, so a second call gets all of a long one.
    const uint32_t length = SimulationRefusal(text.data(), uint32_t(text.size()));
    // The length excludes the terminator: a reason of exactly 256 characters needs 257 bytes, so
    // equality also takes the second call.
    if (length >= uint32_t(text.size())) {
        text.resize(qsizetype(length) + 1);
        SimulationRefusal(text.data(), uint32_t(text.size()));
    }
    // Conversion stops at the first zero byte, so the unused rest of the buffer never reaches the
    // text.
    return QString::fromLocal8Bit(text.constData());
}

void ReleaseUsbLibrary()
{
    FreeLibrary(UsbLibrary.Handle);
    // The old pointers lead into the unloaded library; clearing them also makes Simulated() false
    // again.
    UsbLibrary = TUsbLibrary();
}

QString UsbLibraryMissingText(const QString &reason)
{
    return QStringLiteral("blanko cannot start without the USB device library %1:\n%2\n\n"
                          "Install the maker's USB device library, or the package korvan-simulated-devices "
                          "for a simulated device, and start blanko again.")
        .arg(LibraryFileName(kUsbLibraryName), reason);
}

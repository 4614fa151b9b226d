// SPDX-License-Identifier: MIT
#include "devicedata.h"

#include "qixusb.h"
#include "texttools.h"

// Holds the program's one device record and turns raw device values into the texts the window
// shows. The functions keep no state of their own. The erase compares the stored mode text with
// EEPROMModeText(0xC2) to decide whether to rewrite the mode byte, so mode texts must come from
// that function and differ from one another.
TDeviceData Device;

int32_t DACChannelsForProduct(uint32_t productId)
{
    switch (productId) {
    case 0x8060: case 0x8070: case 0x8071: case 0x8078: case 0x8079:
        return 16;
    case 0x8072: case 0x8073: case 0x807A: case 0x807B:
        return 12;
    case 0x8074: case 0x8075: case 0x807C: case 0x807D:
        return 8;
    case 0x8076: case 0x8077: case 0x807E: case 0x807F:
        return 4;
    // An unlisted product counts as having no DAC channels, which hides the calibration choice in
    // the window.
    default:
        return 0;
    }
}

QString EEPROMModeText(uint8_t mode)
{
    // The boot EEPROM convention of EZ-USB controllers: C0 carries the
    // identity only, C2 the identity followed by firmware.
    switch (mode) {
    case 0xC0:
        return QStringLiteral("C0 (plain)");
    case 0xC2:
        return QStringLiteral("C2 (firmware)");
    case 0x00:
        return QStringLiteral("00 (erased)");
    default:
        return IntToHex(mode, 2) + QStringLiteral(" (?\?\?)");
    }
}

QString UnknownText(uint32_t code)
{
    return QStringLiteral("unknown (error ") + IntToHex(code, 2) + QLatin1Char(')');
}

QString FormatSerialNumber(uint64_t serial)
{
    QString text = QStringLiteral("XXXX-XXXX-XXXX-XXXX");
    // Works from the right, putting the lowest four bits into the last free X and skipping
    // hyphens; the 16 places use up all 64 bits. A serial of 0x1A gives "0000-0000-0000-001A".
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] != QLatin1Char('X'))
            continue;
        text[i] = QLatin1Char(HexDigit(uint8_t(serial & 0x0F)));
        serial >>= 4;
    }
    return text;
}

QString DeviceErrorText(uint32_t code)
{
    // The codes the USB device library is known to return.
    static constexpr struct
    {
        uint32_t code;
        const char *meaning;
    } kMeanings[] = {
        {QIXUSB_ERROR_NOT_ENOUGH_MEMORY, "not enough memory"},
        {QIXUSB_ERROR_WRITE_PROTECTED, "write protected"},
        {QIXUSB_ERROR_WRITE_FAULT, "write fault"},
        {31, "device not functioning"},
        {QIXUSB_ERROR_INVALID_PARAMETER, "invalid parameter"},
        {QIXUSB_ERROR_BUSY, "device busy"},
        {995, "operation aborted"},
        {QIXUSB_ERROR_NOT_CONNECTED, "device not connected"},
        {QIXUSB_ERROR_INTERNAL, "internal error"},
    };
    const QString hex = IntToHex(code, 2);
    for (const auto &known : kMeanings)
        if (known.code == code)
            return hex + QStringLiteral(" (") + QLatin1String(known.meaning) + QLatin1Char(')');
    // A code without a known meaning is shown as hex alone, while 170 gives "AA (device busy)".
    return hex;
}

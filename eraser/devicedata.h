// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The device being worked on: filled at discovery; the erase corrects its
// mode and serial number texts after it has rewritten them.
struct TDeviceData
{
    uint32_t DeviceIndex = 0;
    uint32_t ProductID = 0;
    // False when the device did not say what it is: its DAC channels are
    // then unknown, not absent.
    bool ProductKnown = true;
    int32_t DACChannels = 0;
    QString ProductName;
    QString SerialText;
    QString ModeText;

    void Clear() { *this = TDeviceData(); }
};

// The one device of this run.
extern TDeviceData Device;

// How many DAC channels with calibration tables a product has: 0, 4, 8, 12 or 16.
int32_t DACChannelsForProduct(uint32_t productId);
// The EEPROM mode byte (address 0) as shown: "C0 (plain)", "C2 (firmware)",
// "00 (erased)", or two hex digits and " (???)".
QString EEPROMModeText(uint8_t mode);
// A device line's value that the device did not tell, with the failed
// call's code: "unknown (error 48F)".
QString UnknownText(uint32_t code);
// 16 upper-case hex digits, most significant first, in hyphenated groups of four.
QString FormatSerialNumber(uint64_t serial);

// A device call's error code as a log line shows it: upper-case hex with
// at least two digits, followed by its meaning in brackets where known,
// as in "48F (device not connected)".
QString DeviceErrorText(uint32_t code);

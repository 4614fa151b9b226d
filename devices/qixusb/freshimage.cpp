// SPDX-License-Identifier: MIT
#include "freshimage.h"

#include <cstring>

namespace qixusb_sim {
namespace {
// Builds the contents of a new simulated EEPROM from a mode byte, a product id and a serial
// number; equal inputs give equal bytes. FreshImage starts from all 0xFF and lays the regions over
// it, calling WriteFirmware for mode 0xC2 alone. The regions must not overlap: the load records
// end before offset 6037, the serial number starts at 7664 and the user area at 7680.
constexpr uint16_t kVendorId = 0x2A1B;
constexpr size_t kBulkStart = 8;
constexpr size_t kUserStart = 7680;

void PutLittle16(uint8_t *at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// Load records: length (2 bytes), target address (2 bytes), data; a final
// record with the top length bit set resets the controller.
void WriteFirmware(EepromImage &image, uint32_t seed)
{
    size_t at = kBulkStart;
    uint16_t address = 0x0000;
    uint32_t state = seed;
    for (int record = 0; record < 6; ++record) {
        const uint16_t length = 1000;
        // Record headers are big-endian, unlike the identity bytes: 1000 is stored as 0x03, 0xE8.
        image[at++] = uint8_t(length >> 8);
        image[at++] = uint8_t(length);
        image[at++] = uint8_t(address >> 8);
        image[at++] = uint8_t(address);
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            image[at++] = uint8_t(state >> 16);
        }
        address = uint16_t(address + length);
    }
    const uint8_t reset[] = {0x80, 0x01, 0xE6, 0x00, 0x00};
    std::memcpy(&image[at], reset, sizeof reset);
}
} // namespace

EepromImage FreshImage(uint8_t mode, uint32_t productId, uint64_t serial)
{
    EepromImage image;
    image.fill(0xFF);
    image[0] = mode;
    PutLittle16(&image[1], kVendorId);
    PutLittle16(&image[3], uint16_t(productId));
    PutLittle16(&image[5], 0x0100);
    image[7] = 0x01;
    if (mode == 0xC2)
        WriteFirmware(image, productId);
    for (int i = 0; i < 8; ++i) {
        image[kSerialStart + size_t(i)] = uint8_t(serial >> (8 * i));
        // The position enters each hash byte: for serial 0, byte 0 is 0x5A and byte 1 is 0x5A ^
        // 0x25 = 0x7F.
        image[kSerialStart + 8 + size_t(i)] = uint8_t((serial >> (8 * i)) ^ 0x5A ^ uint8_t(i * 37));
    }
    const char text[] = "KORVAN user configuration. ";
    for (size_t i = kUserStart; i < image.size(); ++i)
        image[i] = uint8_t(text[(i - kUserStart) % (sizeof text - 1)]);
    return image;
}

} // namespace qixusb_sim

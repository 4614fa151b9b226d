// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qixusb_sim {

using EepromImage = std::array<uint8_t, 8192>;

// Where the serial number lies, little-endian, followed by its hashes.
constexpr std::size_t kSerialStart = 0x1DF0;

// The EEPROM of a device as it leaves the factory. Mode 0xC2: the identity
// bytes, then firmware load records in the bulk area; any other mode leaves
// the bulk area blank (0xFF). Serial number, hashes and user area are filled.
EepromImage FreshImage(uint8_t mode, uint32_t productId, uint64_t serial);

} // namespace qixusb_sim

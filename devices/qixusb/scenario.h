// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qixusb_sim {

// What the simulated library pretends is connected, read from QIXUSB_SIM:
// "key=value" pairs separated by ";", numbers in decimal or 0x-hex.
struct Scenario
{
    int devices = 1;
    uint32_t fault = 0;         // ResolveDeviceIndex fails with this code
    uint32_t productId = 0x807F; // four DAC channels
    std::string name = "USB-DA12-4A";
    uint64_t serial = 0x40E1C2A35B7D9F08ull; // of a fresh image
    std::string eepromPath;     // empty: the EEPROM lives in memory
    uint8_t mode = 0xC2;        // mode byte of a fresh image
    uint32_t readError = 0;     // GenericVendorRead fails with this code
    std::optional<uint32_t> shortRead;  // reads deliver only this many bytes
    std::optional<int64_t> unplugAfter; // every call after this many fails
    std::optional<int64_t> nameLength;  // the name length reported back
    int64_t appearAfter = 0;    // the devices show up at this rediscovery
    bool writeProtect = false;  // writes succeed and change nothing
};

// Returns the scenario, or nothing with a one-line reason in *error.
std::optional<Scenario> ParseScenario(const std::string &text, std::string *error);

} // namespace qixusb_sim

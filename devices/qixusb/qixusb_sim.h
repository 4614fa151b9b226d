// SPDX-License-Identifier: MIT
// Control of the simulated devices behind libqixusb.so, for tests and
// benchmarks only: the programs never include this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#define QIXUSB_SIM_API __attribute__((visibility("default")))

namespace qixusb_sim {

// One recorded entry-point call: its arguments in order and, for writes, the data.
struct Call
{
    std::string name;
    std::vector<int64_t> args;
    std::vector<uint8_t> data;
    std::string text;
};

// Starts over as if QIXUSB_SIM held this scenario: fresh devices, empty log.
// Returns false with a message for a malformed scenario (no device then).
QIXUSB_SIM_API bool Configure(const std::string &scenario, std::string *error = nullptr);
// Plugs in or pulls out devices; the library sees them at its next enumeration.
QIXUSB_SIM_API void SetConnected(int devices);

// The call log is kept only when asked for (it holds every byte written);
// the choice outlasts Configure.
QIXUSB_SIM_API void KeepCalls(bool keep);
QIXUSB_SIM_API std::vector<Call> Calls();
QIXUSB_SIM_API void ClearCalls();
// Runs after each call is recorded (for example to note the time); it may
// use the functions here too.
QIXUSB_SIM_API void SetCallHook(std::function<void(const Call &)> hook);

// The millisecond tick count by which the device measures its busy time,
// for tests with a clock of their own; nullptr goes back to the real one.
// Configure resets it, as it does the hook.
QIXUSB_SIM_API void SetTickSource(std::function<uint32_t()> tick);

QIXUSB_SIM_API std::vector<uint8_t> Eeprom();
// Stores bytes from address 0 as a write would (image file included);
// false when the image file cannot be saved.
QIXUSB_SIM_API bool SetEeprom(const std::vector<uint8_t> &bytes);
// How often each sector of the DAC calibration store has been erased.
QIXUSB_SIM_API std::array<int, 32> SectorErases();
// The table last loaded into each DAC channel ("" for the factory calibration).
QIXUSB_SIM_API std::array<std::string, 16> ChannelTables();

} // namespace qixusb_sim

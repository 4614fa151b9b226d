// SPDX-License-Identifier: MIT
#pragma once

#include "freshimage.h"
#include "qixusb_sim.h"
#include "scenario.h"

#include <mutex>

namespace qixusb_sim {

// The simulated devices and everything the library remembers of them.
// The entry points lock Mutex() around each call.
class Bus
{
public:
    // The one bus, set up from QIXUSB_SIM at its first use.
    static Bus &Instance();

    std::recursive_mutex &Mutex() { return m_mutex; }

    // Takes a scenario; a malformed one leaves no device and says why.
    bool Configure(const std::string &text, std::string *error);
    void SetConnected(int devices) { m_connected = devices; }

    // Counts the call and records it; false once the device is "pulled out".
    bool Record(Call call);
    void Enumerate();
    bool ValidIndex(uint32_t index) const;
    // The index of the single connected device, or 0 with errno's code in *error.
    bool ResolveSingle(uint32_t *index, int *error);
    void Close(uint32_t index);

    const Scenario &Settings() const { return m_scenario; }
    EepromImage &Eeprom() { return m_eeprom; }
    // Stores the EEPROM in its image file, if it has one; false on failure.
    bool SaveEeprom();
    std::array<int, 32> &SectorErases() { return m_sectorErases; }
    std::array<std::string, 16> &ChannelTables() { return m_tables; }
    std::vector<Call> &Calls() { return m_calls; }
    void SetHook(std::function<void(const Call &)> hook) { m_hook = std::move(hook); }

private:
    Bus() = default;
    void Reset(const Scenario &scenario);
    bool LoadEeprom(std::string *error);

    std::recursive_mutex m_mutex;
    Scenario m_scenario;
    int m_connected = 0;
    int m_enumerated = 0;
    std::array<bool, 32> m_closed{};
    int64_t m_callCount = 0;
    EepromImage m_eeprom{};
    std::array<int, 32> m_sectorErases{};
    std::array<std::string, 16> m_tables{};
    std::vector<Call> m_calls;
    std::function<void(const Call &)> m_hook;
};

} // namespace qixusb_sim

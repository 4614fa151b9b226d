// SPDX-License-Identifier: MIT
#pragma once

#include "freshimage.h"
#include "imagefile.h"
#include "qixusb_sim.h"
#include "scenario.h"

#include <initializer_list>
#include <mutex>
#include <span>
#include <string_view>

namespace qixusb_sim {

// The simulated devices and everything the library remembers of them.
// The entry points lock Mutex() around each call.
class Bus
{
public:
    // The one bus, set up from QIXUSB_SIM at its first use.
    static Bus &Instance();

    std::recursive_mutex &Mutex() { return m_mutex; }

    // Takes a scenario and starts the test controls (call log, hook, tick
    // source) afresh; one that cannot be followed leaves no device and says why.
    bool Configure(const std::string &text, std::string *error);
    // Why the last scenario taken could not be followed, or "".
    const std::string &Refusal() const { return m_refusal; }
    void SetConnected(int devices) { m_connected = devices; }

    // Counts the call, and records it when the call log is kept or a hook
    // waits for it; false once the device is "pulled out".
    bool Record(const char *name, std::initializer_list<int64_t> args, std::span<const uint8_t> data = {},
                std::string_view text = {});
    void KeepCalls(bool keep) { m_keepCalls = keep; }
    // A rediscovery: the library enumerates the connected devices again.
    // After a refusal it takes the scenario anew, so that a cause that has
    // gone meanwhile (another program on the image, say) no longer counts.
    void Rediscover();
    bool ValidIndex(uint32_t index) const;
    // The index of the single connected device, or false with errno's code in *error.
    bool ResolveSingle(uint32_t *index, int *error);
    void Close(uint32_t index);

    // Loading a calibration table keeps the device busy for a while; calls
    // made before then are refused.
    void StartBusy();
    bool Busy() const;
    void SetTickSource(std::function<uint32_t()> tick) { m_tick = std::move(tick); }

    const Scenario &Settings() const { return m_scenario; }
    const EepromImage &Eeprom() const { return m_eeprom; }
    // Stores bytes in the EEPROM and its image file together: when the file
    // cannot be saved, neither changes; 0 or the write's error code. A
    // write-protected EEPROM accepts the write and keeps its bytes; a
    // read-only image file refuses it.
    uint32_t WriteEeprom(uint32_t address, std::span<const uint8_t> bytes);
    std::array<int, 32> &SectorErases() { return m_sectorErases; }
    std::array<std::string, 16> &ChannelTables() { return m_tables; }
    std::vector<Call> &Calls() { return m_calls; }
    void SetHook(std::function<void(const Call &)> hook) { m_hook = std::move(hook); }

private:
    Bus() = default;
    // Configure without touching the test controls; the refusal goes to
    // standard error too, as the user's only word on it.
    bool Follow(const std::string &text);
    void Reset(const Scenario &scenario);
    void Enumerate();
    uint32_t Now() const;

    std::recursive_mutex m_mutex;
    std::string m_source; // the scenario's text as taken
    std::string m_refusal;
    Scenario m_scenario;
    int m_connected = 0;
    int m_enumerated = 0;
    int64_t m_rediscoveries = 0;
    std::array<bool, 32> m_closed{};
    int64_t m_callCount = 0;
    EepromImage m_eeprom{};
    std::optional<ImageFile> m_file;
    std::optional<uint32_t> m_busyUntil;
    std::function<uint32_t()> m_tick;
    std::array<int, 32> m_sectorErases{};
    std::array<std::string, 16> m_tables{};
    bool m_keepCalls = false;
    std::vector<Call> m_calls;
    std::function<void(const Call &)> m_hook;
};

} // namespace qixusb_sim

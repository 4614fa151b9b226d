// SPDX-License-Identifier: MIT
#include "bus.h"

#include "qixusb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace qixusb_sim {
namespace {
// Loading a table into a DAC channel takes the device this long.
constexpr uint32_t kCalibrationBusyMs = 4000;

// A reason quotes the user's text, which may hold line breaks; standard
// error gets it as one line.
std::string OneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// A scenario the library could not follow is the user's to mend: standard
// error says why, once for each time it was taken.
void ReportRefusal(const std::string &refusal)
{
    std::fprintf(stderr, "libqixusb: QIXUSB_SIM: %s; simulating no device\n", refusal.c_str());
}
} // namespace

Bus &Bus::Instance()
{
    static Bus *bus = [] {
        auto *created = new Bus;
        const char *text = std::getenv("QIXUSB_SIM");
        if (!created->Follow(text ? text : ""))
            ReportRefusal(created->Refusal());
        return created;
    }();
    return *bus;
}

bool Bus::Configure(const std::string &text, std::string *error)
{
    m_calls.clear();
    m_hook = nullptr;
    m_tick = nullptr;
    const bool followed = Follow(text);
    if (!followed && error)
        *error = m_refusal;
    return followed;
}

bool Bus::Follow(const std::string &text)
{
    m_source = text;
    m_refusal.clear();
    std::optional<Scenario> scenario = ParseScenario(text, &m_refusal);
    if (scenario) {
        Reset(*scenario);
        if (m_scenario.eepromPath.empty())
            return true;
        m_file = ImageFile::Open(m_scenario.eepromPath, &m_eeprom, &m_refusal);
        if (m_file) {
            if (!m_file->Writable())
                std::fprintf(stderr, "libqixusb: EEPROM image %s is read-only; it stays as it is and writes fail\n",
                             OneLine(m_scenario.eepromPath).c_str());
            return true;
        }
    }
    m_refusal = OneLine(m_refusal); // a box or standard error shows it as one line
    // Nothing must be erased by mistake: a scenario we cannot follow has no device.
    Scenario none;
    none.devices = 0;
    Reset(none);
    return false;
}

void Bus::Reset(const Scenario &scenario)
{
    m_file.reset(); // lets go of the previous image file and its lock
    m_scenario = scenario;
    m_connected = scenario.devices;
    m_rediscoveries = 0;
    m_callCount = 0;
    m_eeprom = FreshImage(scenario.mode, scenario.productId, scenario.serial);
    m_busyUntil.reset();
    m_sectorErases.fill(0);
    m_tables.fill(std::string());
    Enumerate();
}

uint32_t Bus::WriteEeprom(uint32_t address, std::span<const uint8_t> bytes)
{
    if (m_scenario.writeProtect)
        return 0;
    if (m_file && !m_file->Writable())
        return QIXUSB_ERROR_WRITE_PROTECTED;
    EepromImage changed = m_eeprom;
    std::copy(bytes.begin(), bytes.end(), changed.begin() + address);
    std::string error;
    if (m_file && !m_file->Save(changed, &error)) {
        std::fprintf(stderr, "libqixusb: cannot write EEPROM image %s: %s\n", m_scenario.eepromPath.c_str(),
                     error.c_str());
        return QIXUSB_ERROR_WRITE_FAULT;
    }
    m_eeprom = changed;
    return 0;
}

bool Bus::Record(const char *name, std::initializer_list<int64_t> args, std::span<const uint8_t> data,
                 std::string_view text)
{
    ++m_callCount;
    // The log holds every byte written; a program that runs for hours keeps
    // none of it unless a test asks.
    if (m_keepCalls || m_hook) {
        Call call{name, args, {data.begin(), data.end()}, std::string(text)};
        if (m_hook)
            m_hook(call);
        if (m_keepCalls)
            m_calls.push_back(std::move(call));
    }
    return !(m_scenario.unplugAfter && m_callCount > *m_scenario.unplugAfter);
}

void Bus::Rediscover()
{
    if (!m_refusal.empty()) {
        if (!Follow(m_source))
            ReportRefusal(m_refusal);
        return;
    }
    ++m_rediscoveries;
    Enumerate();
}

void Bus::Enumerate()
{
    m_enumerated = m_rediscoveries >= m_scenario.appearAfter ? m_connected : 0;
    m_closed.fill(false);
}

bool Bus::ValidIndex(uint32_t index) const
{
    return index < uint32_t(m_enumerated) && index < m_closed.size() && !m_closed[index];
}

bool Bus::ResolveSingle(uint32_t *index, int *error)
{
    if (m_scenario.fault) {
        *error = int(m_scenario.fault);
        return false;
    }
    if (m_enumerated != 1) {
        *error = m_enumerated == 0 ? QIXUSB_ERROR_NO_DEVICE : QIXUSB_ERROR_TOO_MANY;
        return false;
    }
    *index = 0;
    m_closed[0] = false;
    return true;
}

void Bus::Close(uint32_t index)
{
    if (index < m_closed.size())
        m_closed[index] = true;
}

uint32_t Bus::Now() const
{
    if (m_tick)
        return m_tick();
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Bus::StartBusy()
{
    m_busyUntil = Now() + kCalibrationBusyMs;
}

bool Bus::Busy() const
{
    // Signed, so that it holds across the wrap of the tick count.
    return m_busyUntil && int32_t(Now() - *m_busyUntil) < 0;
}

} // namespace qixusb_sim

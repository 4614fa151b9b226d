// SPDX-License-Identifier: MIT
#include "bus.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qixusb_sim {

Bus &Bus::Instance()
{
    static Bus *bus = [] {
        auto *created = new Bus;
        const char *text = std::getenv("QIXUSB_SIM");
        std::string error;
        if (!created->Configure(text ? text : "", &error))
            std::fprintf(stderr, "libqixusb: QIXUSB_SIM: %s; simulating no device\n", error.c_str());
        return created;
    }();
    return *bus;
}

bool Bus::Configure(const std::string &text, std::string *error)
{
    std::optional<Scenario> scenario = ParseScenario(text, error);
    if (scenario) {
        Reset(*scenario);
        if (LoadEeprom(error))
            return true;
    }
    // Nothing must be erased by mistake: a scenario we cannot follow has no device.
    Scenario none;
    none.devices = 0;
    Reset(none);
    return false;
}

void Bus::Reset(const Scenario &scenario)
{
    m_scenario = scenario;
    m_connected = scenario.devices;
    m_closed.fill(false);
    m_callCount = 0;
    m_eeprom = FreshImage(scenario.mode, scenario.productId, scenario.serial);
    m_sectorErases.fill(0);
    m_tables.fill(std::string());
    m_calls.clear();
    m_hook = nullptr;
    Enumerate();
}

bool Bus::LoadEeprom(std::string *error)
{
    const std::string &path = m_scenario.eepromPath;
    if (path.empty())
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (SaveEeprom())
            return true;
        if (error)
            *error = "cannot create EEPROM image " + path;
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != m_eeprom.size()) {
        if (error)
            *error = "EEPROM image " + path + " holds " + std::to_string(bytes.size()) + " bytes, not 8192";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), m_eeprom.begin());
    return true;
}

bool Bus::SaveEeprom()
{
    const std::string &path = m_scenario.eepromPath;
    if (path.empty())
        return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(m_eeprom.data()), std::streamsize(m_eeprom.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "libqixusb: cannot write EEPROM image %s\n", path.c_str());
    return bool(out);
}

bool Bus::Record(Call call)
{
    ++m_callCount;
    m_calls.push_back(std::move(call));
    if (m_hook)
        m_hook(m_calls.back());
    return !(m_scenario.unplugAfter && m_callCount > *m_scenario.unplugAfter);
}

void Bus::Enumerate()
{
    m_enumerated = m_connected;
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
        *error = m_enumerated == 0 ? 2 : 52;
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

} // namespace qixusb_sim

// SPDX-License-Identifier: MIT
// The library's entry points over the simulated bus, and the control calls
// that tests use.
#include "qixusb.h"

#include "bus.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

using qixusb_sim::Bus;
using qixusb_sim::Call;

namespace {
constexpr uint32_t kInvalidParameter = 87;
constexpr uint32_t kWriteFault = 29;
constexpr uint32_t kDeviceNotConnected = 1167;

struct Session
{
    Bus &bus = Bus::Instance();
    std::lock_guard<std::recursive_mutex> lock{bus.Mutex()};
};

bool EepromRange(uint8_t request, uint16_t address, uint32_t size)
{
    return request == QIXUSB_EEPROM_REQUEST && uint32_t(address) + size <= QIXUSB_EEPROM_SIZE;
}
} // namespace

uint32_t ResolveDeviceIndex(int32_t selector)
{
    int error = 0;
    uint32_t index = QIXUSB_NO_DEVICE;
    {
        Session s;
        const bool present = s.bus.Record({"ResolveDeviceIndex", {selector}, {}, {}});
        if (!present) {
            error = 2;
        } else if (selector == QIXUSB_SINGLE_DEVICE) {
            if (!s.bus.ResolveSingle(&index, &error))
                index = QIXUSB_NO_DEVICE;
        } else if (selector >= 0 && s.bus.ValidIndex(uint32_t(selector))) {
            index = uint32_t(selector);
        } else {
            error = 2;
        }
    }
    // Set last, so that nothing on the way out can overwrite it.
    if (index == QIXUSB_NO_DEVICE)
        errno = error;
    return index;
}

uint32_t QIXUSB_CloseDevice(uint32_t deviceIndex)
{
    Session s;
    if (!s.bus.Record({"QIXUSB_CloseDevice", {deviceIndex}, {}, {}}))
        return kDeviceNotConnected;
    s.bus.Close(deviceIndex);
    return 0;
}

uint32_t GetDevices(void)
{
    Session s;
    if (!s.bus.Record({"GetDevices", {}, {}, {}}))
        return kDeviceNotConnected;
    s.bus.Enumerate();
    return 0;
}

uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameSize, char *name,
                         uint32_t *dioBytes, uint32_t *counters)
{
    Session s;
    if (!s.bus.Record({"QueryDeviceInfo", {deviceIndex, nameSize ? int64_t(*nameSize) : -1}, {}, {}})
        || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    const qixusb_sim::Scenario &device = s.bus.Settings();
    if (productId)
        *productId = device.productId;
    if (nameSize && name) {
        const uint32_t written = std::min<uint32_t>(uint32_t(device.name.size()), *nameSize);
        std::memcpy(name, device.name.data(), written);
        if (written < *nameSize)
            name[written] = '\0';
        *nameSize = device.nameLength ? uint32_t(*device.nameLength) : written;
    }
    if (dioBytes)
        *dioBytes = 4;
    if (counters)
        *counters = 0;
    return 0;
}

uint32_t GetDeviceSerialNumber(uint32_t deviceIndex, uint64_t *serialNumber)
{
    Session s;
    if (!s.bus.Record({"GetDeviceSerialNumber", {deviceIndex}, {}, {}}) || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    if (!serialNumber)
        return kInvalidParameter;
    *serialNumber = s.bus.Settings().serial;
    return 0;
}

uint32_t GenericVendorRead(uint32_t deviceIndex, uint8_t request, uint16_t value, uint16_t index,
                           uint32_t *dataSize, void *data)
{
    Session s;
    const uint32_t wanted = dataSize ? *dataSize : 0;
    if (!s.bus.Record({"GenericVendorRead", {deviceIndex, request, value, index, wanted}, {}, {}})
        || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    if (!dataSize || !data || !EepromRange(request, value, wanted))
        return kInvalidParameter;
    if (s.bus.Settings().readError)
        return s.bus.Settings().readError;
    const uint32_t delivered = std::min(wanted, s.bus.Settings().shortRead.value_or(wanted));
    std::memcpy(data, s.bus.Eeprom().data() + value, delivered);
    *dataSize = delivered;
    return 0;
}

uint32_t GenericVendorWrite(uint32_t deviceIndex, uint8_t request, uint16_t value, uint16_t index,
                            uint32_t dataSize, const void *data)
{
    Session s;
    const auto *bytes = static_cast<const uint8_t *>(data);
    Call call{"GenericVendorWrite", {deviceIndex, request, value, index, dataSize}, {}, {}};
    if (bytes)
        call.data.assign(bytes, bytes + std::min<uint32_t>(dataSize, QIXUSB_EEPROM_SIZE));
    if (!s.bus.Record(std::move(call)) || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    if (!bytes || !EepromRange(request, value, dataSize))
        return kInvalidParameter;
    std::memcpy(s.bus.Eeprom().data() + value, bytes, dataSize);
    return s.bus.SaveEeprom() ? 0 : kWriteFault;
}

uint32_t QIXUSB_FlashEraseSector(uint32_t deviceIndex, uint8_t sector)
{
    Session s;
    if (!s.bus.Record({"QIXUSB_FlashEraseSector", {deviceIndex, sector}, {}, {}}) || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    if (sector >= s.bus.SectorErases().size())
        return kInvalidParameter;
    ++s.bus.SectorErases()[sector];
    return 0;
}

uint32_t DACSetChannelCal(uint32_t deviceIndex, uint32_t channel, const char *table)
{
    Session s;
    if (!s.bus.Record({"DACSetChannelCal", {deviceIndex, channel}, {}, table ? table : ""})
        || !s.bus.ValidIndex(deviceIndex))
        return kDeviceNotConnected;
    if (!table || channel >= s.bus.ChannelTables().size())
        return kInvalidParameter;
    s.bus.ChannelTables()[channel] = table;
    return 0;
}

namespace qixusb_sim {

bool Configure(const std::string &scenario, std::string *error)
{
    Session s;
    return s.bus.Configure(scenario, error);
}

void SetConnected(int devices)
{
    Session s;
    s.bus.SetConnected(devices);
}

std::vector<Call> Calls()
{
    Session s;
    return s.bus.Calls();
}

void ClearCalls()
{
    Session s;
    s.bus.Calls().clear();
}

void SetCallHook(std::function<void(const Call &)> hook)
{
    Session s;
    s.bus.SetHook(std::move(hook));
}

std::vector<uint8_t> Eeprom()
{
    Session s;
    return {s.bus.Eeprom().begin(), s.bus.Eeprom().end()};
}

void SetEeprom(const std::vector<uint8_t> &bytes)
{
    Session s;
    std::copy_n(bytes.begin(), std::min(bytes.size(), s.bus.Eeprom().size()), s.bus.Eeprom().begin());
    s.bus.SaveEeprom();
}

std::array<int, 32> SectorErases()
{
    Session s;
    return s.bus.SectorErases();
}

std::array<std::string, 16> ChannelTables()
{
    Session s;
    return s.bus.ChannelTables();
}

} // namespace qixusb_sim

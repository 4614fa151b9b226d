// SPDX-License-Identifier: MIT
// The library's entry points over the simulated bus, and the control calls
// that tests use.
#include "qixusb.h"

#include "bus.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

using qixusb_sim::Bus;

namespace {
// Puts C-callable device functions and the tests' control calls on top of the one simulated bus. A
// device function runs its body through Guarded, which opens a Session to lock the bus and turns
// exceptions into error codes. The body first records the call, so that refused calls are counted
// too, then where needed asks Reachable, checks its arguments and only then touches the bus. The
// control calls open a Session themselves, without Guarded, so what they throw reaches the caller.
struct Session
{
    // Must stay above lock: members are initialized in this order, and the lock needs the bus.
    Bus &bus = Bus::Instance();
    std::lock_guard<std::recursive_mutex> lock{bus.Mutex()};
};

// Runs an entry point's body on the locked bus. Nothing thrown inside may
// cross into a C caller: it becomes an error code like any other failure,
// returned and left in errno.
template <class Body>
uint32_t Guarded(Body body)
{
    // Zero means success and leaves errno as it was, so callers must look at errno only after a
    // failure.
    uint32_t result = 0;
    try {
        // Opened inside the try, so that a failure to set up the bus or take its lock becomes an
        // error code as well.
        Session s;
        result = body(s.bus);
    } catch (const std::bad_alloc &) {
        result = QIXUSB_ERROR_NOT_ENOUGH_MEMORY;
    } catch (...) {
        result = QIXUSB_ERROR_INTERNAL;
    }
    // Set last, so that nothing on the way out can overwrite it.
    if (result != 0)
        errno = int(result);
    return result;
}

// Whether a call can reach this device now: 0, or why not.
uint32_t Reachable(const Bus &bus, uint32_t deviceIndex)
{
    // Tested before Busy, so a bad index is reported as not connected even while a calibration
    // table loads.
    if (!bus.ValidIndex(deviceIndex))
        return QIXUSB_ERROR_NOT_CONNECTED;
    return bus.Busy() ? QIXUSB_ERROR_BUSY : 0;
}

bool EepromRange(uint32_t request, uint32_t address, uint32_t size)
{
    // Added in 64 bits because a 32-bit sum could wrap: address 0xFFFFFFFF with size 2 would
    // become 1 and pass. A block ending exactly at the EEPROM's end is accepted.
    return request == QIXUSB_EEPROM_REQUEST && uint64_t(address) + size <= QIXUSB_EEPROM_SIZE;
}
} // namespace

// The return value has no room for an error code, so a failure gives QIXUSB_NO_DEVICE and leaves
// the reason in errno. Busy is not asked here, so a device can be resolved while it loads a table.
uint32_t ResolveDeviceIndex(int32_t selector)
{
    uint32_t index = QIXUSB_NO_DEVICE;
    const uint32_t error = Guarded([&](Bus &bus) -> uint32_t {
        if (!bus.Record("ResolveDeviceIndex", {selector}))
            return QIXUSB_ERROR_NO_DEVICE;
        int code = QIXUSB_ERROR_NO_DEVICE;
        if (selector == QIXUSB_SINGLE_DEVICE)
            return bus.ResolveSingle(&index, &code) ? 0 : uint32_t(code);
        // The sign is tested before the cast, which would turn -5 into index 4294967291.
        if (selector >= 0 && bus.ValidIndex(uint32_t(selector))) {
            index = uint32_t(selector);
            return 0;
        }
        return QIXUSB_ERROR_NO_DEVICE;
    });
    return error == 0 ? index : QIXUSB_NO_DEVICE;
}

uint32_t QIXUSB_CloseDevice(uint32_t deviceIndex)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        if (!bus.Record("QIXUSB_CloseDevice", {deviceIndex}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        // Reachable is not asked, so a busy device can be closed too.
        bus.Close(deviceIndex);
        return 0;
    });
}

uint32_t GetDevices(void)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        if (!bus.Record("GetDevices", {}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        // Rediscover returns nothing: a scenario refused again still gives 0 here, and the reason
        // is read through QIXUSB_SimulationRefusal.
        bus.Rediscover();
        return 0;
    });
}

uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameSize, char *name,
                         uint32_t *dioBytes, uint32_t *counters)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        // A missing size is recorded as -1, which no 32-bit size can equal.
        if (!bus.Record("QueryDeviceInfo", {deviceIndex, nameSize ? int64_t(*nameSize) : -1}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        const qixusb_sim::Scenario &device = bus.Settings();
        if (productId)
            *productId = device.productId;
        if (nameSize && name) {
            // *nameSize is the buffer's capacity on entry. A 5-character name in 8 bytes gets a
            // terminator; in 4 bytes it is cut to 4 with none, so callers must go by the size
            // returned. A nameLength in the scenario replaces that size without changing the bytes
            // written.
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
    });
}

uint32_t GetDeviceSerialNumber(uint32_t deviceIndex, uint64_t *serialNumber)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        if (!bus.Record("GetDeviceSerialNumber", {deviceIndex}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        if (!serialNumber)
            return QIXUSB_ERROR_INVALID_PARAMETER;
        // The device answers from its EEPROM, so an erased serial number stays erased.
        const uint8_t *stored = bus.Eeprom().data() + qixusb_sim::kSerialStart;
        uint64_t serial = 0;
        // The bytes are little-endian, so the highest goes in first: 34 12 and six zeros give
        // 0x1234.
        for (int i = 7; i >= 0; --i)
            serial = serial << 8 | stored[i];
        *serialNumber = serial;
        return 0;
    });
}

uint32_t GenericVendorRead(uint32_t deviceIndex, uint32_t request, uint32_t value, uint32_t index,
                           uint32_t *dataSize, void *data)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        const uint32_t wanted = dataSize ? *dataSize : 0;
        if (!bus.Record("GenericVendorRead", {deviceIndex, request, value, index, wanted}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        if (!dataSize || !data || !EepromRange(request, value, wanted))
            return QIXUSB_ERROR_INVALID_PARAMETER;
        // Comes after the argument checks, so a bad request is reported as such even when the
        // scenario sets a read error. The caller's buffer and size stay untouched.
        if (bus.Settings().readError)
            return bus.Settings().readError;
        // A short read still succeeds: 64 bytes wanted with shortRead at 16 deliver 16, and only
        // *dataSize tells the caller.
        const uint32_t delivered = std::min(wanted, bus.Settings().shortRead.value_or(wanted));
        std::memcpy(data, bus.Eeprom().data() + value, delivered);
        *dataSize = delivered;
        return 0;
    });
}

uint32_t GenericVendorWrite(uint32_t deviceIndex, uint32_t request, uint32_t value, uint32_t index,
                            uint32_t dataSize, const void *data)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        const auto *bytes = static_cast<const uint8_t *>(data);
        // Made before the checks because Record needs the bytes. The cap bounds what is recorded
        // for an oversized request, and null data gives an empty block; once the range check
        // passes, the block holds all dataSize bytes.
        const std::span<const uint8_t> block(bytes, bytes ? std::min<uint32_t>(dataSize, QIXUSB_EEPROM_SIZE) : 0);
        if (!bus.Record("GenericVendorWrite", {deviceIndex, request, value, index, dataSize}, block))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        if (!bytes || !EepromRange(request, value, dataSize))
            return QIXUSB_ERROR_INVALID_PARAMETER;
        return bus.WriteEeprom(value, block);
    });
}

uint32_t QIXUSB_FlashEraseSector(uint32_t deviceIndex, uint32_t sector)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        if (!bus.Record("QIXUSB_FlashEraseSector", {deviceIndex, sector}))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        if (sector >= bus.SectorErases().size())
            return QIXUSB_ERROR_INVALID_PARAMETER;
        // Erases are only counted, and the EEPROM image is not changed.
        ++bus.SectorErases()[sector];
        return 0;
    });
}

uint32_t DACSetChannelCal(uint32_t deviceIndex, uint32_t channel, const char *table)
{
    return Guarded([&](Bus &bus) -> uint32_t {
        // Null is recorded as empty text, since a string_view cannot be built from a null pointer.
        if (!bus.Record("DACSetChannelCal", {deviceIndex, channel}, {}, table ? table : ""))
            return QIXUSB_ERROR_NOT_CONNECTED;
        if (const uint32_t refused = Reachable(bus, deviceIndex))
            return refused;
        if (!table || std::strcmp(table, "1TO1") != 0 || channel >= bus.ChannelTables().size())
            return QIXUSB_ERROR_INVALID_PARAMETER;
        bus.ChannelTables()[channel] = table;
        // Reached only for an accepted table, so a refused call does not make the device busy.
        bus.StartBusy();
        return 0;
    });
}

// Not declared in qixusb.h: programs bind it by name, so that they run
// unchanged on a real device library, which lacks it.
extern "C" QIXUSB_API uint32_t QIXUSB_SimulationRefusal(char *text, uint32_t size)
{
    std::string refusal;
    try {
        Session s;
        refusal = s.bus.Refusal();
    } catch (...) { // nothing may cross into a C caller; an empty reason is no lie
        refusal.clear();
    }
    // A 10-character reason with size 4 copies 3 characters and a terminator but returns 10. A
    // caller can therefore pass null to learn the length, then allocate one byte more.
    if (text && size > 0) {
        const size_t copied = std::min<size_t>(refusal.size(), size - 1);
        std::memcpy(text, refusal.data(), copied);
        text[copied] = '\0';
    }
    return uint32_t(refusal.size());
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

void KeepCalls(bool keep)
{
    Session s;
    s.bus.KeepCalls(keep);
}

// Returns a copy made while the lock is held, so the caller can read it while other threads add
// calls.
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

void SetTickSource(std::function<uint32_t()> tick)
{
    Session s;
    s.bus.SetTickSource(std::move(tick));
}

std::vector<uint8_t> Eeprom()
{
    Session s;
    return {s.bus.Eeprom().begin(), s.bus.Eeprom().end()};
}

// Bytes beyond the EEPROM's size are dropped, and a shorter vector replaces only the start. True
// means the write was accepted: a write-protected EEPROM gives true and keeps its bytes.
bool SetEeprom(const std::vector<uint8_t> &bytes)
{
    Session s;
    return s.bus.WriteEeprom(0, std::span(bytes).first(std::min(bytes.size(), s.bus.Eeprom().size()))) == 0;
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

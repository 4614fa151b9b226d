/* SPDX-License-Identifier: MIT */
/* Entry points of the USB device library (libqixusb.so). Calls are
 * synchronous; integers are unsigned 32-bit unless stated; results are 0 for
 * success or an error code. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QIXUSB_API __attribute__((visibility("default")))

/* Selector for "the single connected device". */
#define QIXUSB_SINGLE_DEVICE (-3)
/* The device index returned on failure; errno then tells why:
 * 2 none connected, 52 more than one, anything else a fault. Every other
 * entry point returns 0 or an error code, which it also leaves in errno:
 * 87 a bad argument, 29 the EEPROM could not be stored, 170 the device is
 * still busy loading a calibration table, 1167 the device is not connected,
 * 1359 an internal fault of the library. */
#define QIXUSB_NO_DEVICE 0xFFFFFFFFu
/* Vendor request that reads and writes the 8192-byte configuration EEPROM;
 * its value is the EEPROM start address. */
#define QIXUSB_EEPROM_REQUEST 0xA2
#define QIXUSB_EEPROM_SIZE 8192
#define QIXUSB_NAME_BUFFER 260

QIXUSB_API uint32_t ResolveDeviceIndex(int32_t selector);
QIXUSB_API uint32_t QIXUSB_CloseDevice(uint32_t deviceIndex);
QIXUSB_API uint32_t GetDevices(void);
/* nameSize: in, the buffer size in characters; out, the characters written.
 * dioBytes and counters are optional (null). */
QIXUSB_API uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameSize, char *name,
                                    uint32_t *dioBytes, uint32_t *counters);
QIXUSB_API uint32_t GetDeviceSerialNumber(uint32_t deviceIndex, uint64_t *serialNumber);
/* dataSize: in, the bytes wanted; out, the bytes delivered. */
QIXUSB_API uint32_t GenericVendorRead(uint32_t deviceIndex, uint32_t request, uint32_t value, uint32_t index,
                                      uint32_t *dataSize, void *data);
QIXUSB_API uint32_t GenericVendorWrite(uint32_t deviceIndex, uint32_t request, uint32_t value, uint32_t index,
                                       uint32_t dataSize, const void *data);
/* Erases one of the 32 sectors (0-31) of the DAC calibration store. */
QIXUSB_API uint32_t QIXUSB_FlashEraseSector(uint32_t deviceIndex, uint32_t sector);
/* Loads a calibration table into DAC channel 0-15; only "1TO1", the
 * identity table, is known. The device is busy for 4 s afterwards. */
QIXUSB_API uint32_t DACSetChannelCal(uint32_t deviceIndex, uint32_t channel, const char *table);

/* Entry point types, for binding by name. */
typedef uint32_t (*QIXUSB_CloseDeviceProc)(uint32_t deviceIndex);

#ifdef __cplusplus
}
#endif

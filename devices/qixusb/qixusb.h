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
 * QIXUSB_ERROR_NO_DEVICE none connected, QIXUSB_ERROR_TOO_MANY more than one,
 * anything else a fault. Every other entry point returns 0 or one of the
 * error codes below, which it also leaves in errno. */
#define QIXUSB_NO_DEVICE 0xFFFFFFFFu

#define QIXUSB_ERROR_NO_DEVICE 2
#define QIXUSB_ERROR_NOT_ENOUGH_MEMORY 8
#define QIXUSB_ERROR_WRITE_PROTECTED 19 /* the EEPROM may not be written */
#define QIXUSB_ERROR_WRITE_FAULT 29     /* the EEPROM could not be stored */
#define QIXUSB_ERROR_TOO_MANY 52
#define QIXUSB_ERROR_INVALID_PARAMETER 87
#define QIXUSB_ERROR_BUSY 170 /* still loading a calibration table */
#define QIXUSB_ERROR_NOT_CONNECTED 1167
#define QIXUSB_ERROR_INTERNAL 1359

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

/* Only a library that simulates its devices has this entry point, so that a
 * program can say so; a real device library lacks it. It copies into text
 * (size bytes, always terminated, cut if need be) why the last discovery
 * could not use the simulated device, or "" when nothing was refused, and
 * returns the length of the whole reason. */
#define QIXUSB_SIMULATION_ENTRY_POINT "QIXUSB_SimulationRefusal"
typedef uint32_t (*QIXUSB_SimulationRefusalProc)(char *text, uint32_t size);

#ifdef __cplusplus
}
#endif

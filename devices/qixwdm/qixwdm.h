/* SPDX-License-Identifier: MIT */
/* Entry points of the PCI driver library (libqixwdm.so). GetNumCards answers
 * the number of installed cards from QIXWDM_SIM; the other calls are stubs
 * that do nothing and answer 0, so they take no arguments here (extra
 * arguments from a caller are harmless under the C calling convention). */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QIXWDM_API __attribute__((visibility("default")))

/* The most cards QIXWDM_SIM may ask for: every PCI function a computer can
 * address, which keeps a mistyped count from making a listing endless. */
#define QIXWDM_MAX_CARDS 65536

/* QIXWDM_SIM unset: 0. A whole number up to QIXWDM_MAX_CARDS (negative ones
 * too, as a faulty driver might answer): that number. Anything else is
 * reported on standard error and answered with 0. Read at every call. */
QIXWDM_API int32_t GetNumCards(void);
QIXWDM_API int32_t QueryCardInfo(void);
QIXWDM_API int32_t QueryBARBase(void);
QIXWDM_API int32_t WaitForIRQ(void);
QIXWDM_API int32_t COSWaitForIRQ(void);
QIXWDM_API int32_t WDGHandleIRQ(void);
QIXWDM_API int32_t AbortRequest(void);
QIXWDM_API int32_t CloseCard(void);
QIXWDM_API int32_t WDGInit(void);
QIXWDM_API int32_t WDGSetTimeout(void);
QIXWDM_API int32_t WDGSetResetDuration(void);
QIXWDM_API int32_t WDGPet(void);
QIXWDM_API int32_t WDGReadTemp(void);
QIXWDM_API int32_t WDGReadStatus(void);
QIXWDM_API int32_t WDGStart(void);
QIXWDM_API int32_t WDGStop(void);
QIXWDM_API int32_t EmergencyReboot(void);
QIXWDM_API int32_t InPortB(void);
QIXWDM_API int32_t OutPortB(void);
QIXWDM_API int32_t InPort(void);
QIXWDM_API int32_t OutPort(void);
QIXWDM_API int32_t InPortL(void);
QIXWDM_API int32_t OutPortL(void);
QIXWDM_API int32_t InPortDWord(void);
QIXWDM_API int32_t OutPortDWord(void);
QIXWDM_API int32_t RelInPortB(void);
QIXWDM_API int32_t RelOutPortB(void);
QIXWDM_API int32_t RelInPort(void);
QIXWDM_API int32_t RelOutPort(void);
QIXWDM_API int32_t RelInPortL(void);
QIXWDM_API int32_t RelOutPortL(void);
QIXWDM_API int32_t RelInPortDWord(void);
QIXWDM_API int32_t RelOutPortDWord(void);

#ifdef __cplusplus
}
#endif

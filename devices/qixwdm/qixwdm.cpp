// SPDX-License-Identifier: MIT
// The card count from the environment, and stubs for everything else. Two
// test-only builds leave names out, as an older or damaged driver would:
// QIXWDM_WITHOUT_GETNUMCARDS drops the card count, QIXWDM_WITHOUT_WATCHDOG
// the watchdog calls.
#include "qixwdm.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifndef QIXWDM_WITHOUT_GETNUMCARDS
int32_t GetNumCards(void)
{
    const char *text = std::getenv("QIXWDM_SIM");
    if (!text)
        return 0;
    // strtoll would skip leading blanks and stop at the first stray character:
    // only a text that is a number from its first character to its last counts.
    char *end = nullptr;
    errno = 0;
    const long long count = std::strtoll(text, &end, 10);
    const bool startsAsNumber = *text == '-' || (*text >= '0' && *text <= '9');
    if (!startsAsNumber || *end != '\0' || errno == ERANGE || count < INT32_MIN || count > QIXWDM_MAX_CARDS) {
        std::fprintf(stderr, "libqixwdm: QIXWDM_SIM=\"%s\" is not a number of cards up to %d; simulating no card\n",
                     text, QIXWDM_MAX_CARDS);
        return 0;
    }
    return int32_t(count);
}
#endif

int32_t QueryCardInfo(void) { return 0; }
int32_t QueryBARBase(void) { return 0; }
int32_t WaitForIRQ(void) { return 0; }
int32_t COSWaitForIRQ(void) { return 0; }
int32_t AbortRequest(void) { return 0; }
int32_t CloseCard(void) { return 0; }
#ifndef QIXWDM_WITHOUT_WATCHDOG
int32_t WDGHandleIRQ(void) { return 0; }
int32_t WDGInit(void) { return 0; }
int32_t WDGSetTimeout(void) { return 0; }
int32_t WDGSetResetDuration(void) { return 0; }
int32_t WDGPet(void) { return 0; }
int32_t WDGReadTemp(void) { return 0; }
int32_t WDGReadStatus(void) { return 0; }
int32_t WDGStart(void) { return 0; }
int32_t WDGStop(void) { return 0; }
#endif
int32_t EmergencyReboot(void) { return 0; }
int32_t InPortB(void) { return 0; }
int32_t OutPortB(void) { return 0; }
int32_t InPort(void) { return 0; }
int32_t OutPort(void) { return 0; }
int32_t InPortL(void) { return 0; }
int32_t OutPortL(void) { return 0; }
int32_t InPortDWord(void) { return 0; }
int32_t OutPortDWord(void) { return 0; }
int32_t RelInPortB(void) { return 0; }
int32_t RelOutPortB(void) { return 0; }
int32_t RelInPort(void) { return 0; }
int32_t RelOutPort(void) { return 0; }
int32_t RelInPortL(void) { return 0; }
int32_t RelOutPortL(void) { return 0; }
int32_t RelInPortDWord(void) { return 0; }
int32_t RelOutPortDWord(void) { return 0; }

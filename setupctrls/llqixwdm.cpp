// SPDX-License-Identifier: MIT
#include "llqixwdm.h"

#include "library.h"

#include <type_traits>

namespace LLQIXWDM {
namespace {
// Each slot gets its own instance, yet all instances share one signature, so a single table can
// fill function pointers of different types.
template <auto &Slot>
void Store(void *address)
{
    // decltype of a reference parameter is itself a reference, which has to be stripped to get the
    // pointer type for the cast. A null address makes the slot null.
    Slot = reinterpret_cast<std::remove_reference_t<decltype(Slot)>>(address);
}

struct TEntryPoint
{
    // Passed to GetProcAddress as it stands, so it must match the exported spelling, case
    // included. The compiler can't check that name and slot belong together.
    const char *Name;
    void (*Store)(void *address);
};

// In the order in which they are looked up.
constexpr TEntryPoint EntryPoints[] = {
    {"GetNumCards", Store<GetNumCards>},
    {"QueryCardInfo", Store<QueryCardInfo>},
    {"QueryBARBase", Store<QueryBARBase>},
    {"WaitForIRQ", Store<WaitForIRQ>},
    {"COSWaitForIRQ", Store<COSWaitForIRQ>},
    {"WDGHandleIRQ", Store<WDGHandleIRQ>},
    {"AbortRequest", Store<AbortRequest>},
    {"CloseCard", Store<CloseCard>},
    {"WDGInit", Store<WDGInit>},
    {"WDGSetTimeout", Store<WDGSetTimeout>},
    {"WDGSetResetDuration", Store<WDGSetResetDuration>},
    {"WDGPet", Store<WDGPet>},
    {"WDGReadTemp", Store<WDGReadTemp>},
    {"WDGReadStatus", Store<WDGReadStatus>},
    {"WDGStart", Store<WDGStart>},
    {"WDGStop", Store<WDGStop>},
    {"EmergencyReboot", Store<EmergencyReboot>},
    {"InPortB", Store<InPortB>},
    {"OutPortB", Store<OutPortB>},
    {"InPort", Store<InPort>},
    {"OutPort", Store<OutPort>},
    {"InPortL", Store<InPortL>},
    {"OutPortL", Store<OutPortL>},
    {"InPortDWord", Store<InPortDWord>},
    {"OutPortDWord", Store<OutPortDWord>},
    {"RelInPortB", Store<RelInPortB>},
    {"RelOutPortB", Store<RelOutPortB>},
    {"RelInPort", Store<RelInPort>},
    {"RelOutPort", Store<RelOutPort>},
    {"RelInPortL", Store<RelInPortL>},
    {"RelOutPortL", Store<RelOutPortL>},
    {"RelInPortDWord", Store<RelInPortDWord>},
    {"RelOutPortDWord", Store<RelOutPortDWord>},
};
} // namespace

void BindDriverLibrary()
{
    // Only a complete binding ends the work here. After a failed load or a missing entry point,
    // the next call tries again.
    if (DriverBound)
        return;
    // The handle is not kept: nothing ever unloads the library, since the
    // slots point into it for the rest of the run.
    const QString name = QStringLiteral("QIXWDM.dll");
    const HMODULE library = LoadLibrary(name);
    if (!library) {
        // Returns before any slot is touched.
        CardCountProblem = QStringLiteral("the PCI driver library %1 could not be loaded (%2)")
                               .arg(LibraryFileName(name), LibraryError());
        return;
    }
    bool complete = true;
    // A missing entry point doesn't stop the loop: its slot becomes null and the remaining ones
    // are still filled.
    for (const TEntryPoint &entry : EntryPoints) {
        void *address = GetProcAddress(library, entry.Name);
        entry.Store(address);
        complete = complete && address;
    }
    DriverBound = complete;
    // Judged by GetNumCards alone: if only WDGPet is missing, DriverBound is false but the problem
    // text is empty, because cards can still be counted.
    CardCountProblem = GetNumCards ? QString()
                                   : QStringLiteral("the PCI driver library %1 has no entry point GetNumCards")
                                         .arg(GetModuleFileName(library));
}
} // namespace LLQIXWDM

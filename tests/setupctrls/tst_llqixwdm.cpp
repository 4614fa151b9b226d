// SPDX-License-Identifier: MIT
// Binding happens once per process, so each build of the driver library is
// tried in a process of its own: CTest puts that build's folder on the
// library path and names it in QIXWDM_BUILD (see CMakeLists.txt). Without
// QIXWDM_BUILD no build can be found, and the cases of the other builds skip.
#include "llqixwdm.h"

#include "library.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QSet>

namespace {
template <auto &Slot>
void *Address()
{
    return reinterpret_cast<void *>(Slot);
}

using TSlotAddress = void *(*)();
} // namespace

Q_DECLARE_METATYPE(TSlotAddress)

namespace {

struct TSlot
{
    const char *Name;
    TSlotAddress Address;
};

const TSlot Slots[] = {
    {"GetNumCards", Address<LLQIXWDM::GetNumCards>},
    {"QueryCardInfo", Address<LLQIXWDM::QueryCardInfo>},
    {"QueryBARBase", Address<LLQIXWDM::QueryBARBase>},
    {"WaitForIRQ", Address<LLQIXWDM::WaitForIRQ>},
    {"COSWaitForIRQ", Address<LLQIXWDM::COSWaitForIRQ>},
    {"WDGHandleIRQ", Address<LLQIXWDM::WDGHandleIRQ>},
    {"AbortRequest", Address<LLQIXWDM::AbortRequest>},
    {"CloseCard", Address<LLQIXWDM::CloseCard>},
    {"WDGInit", Address<LLQIXWDM::WDGInit>},
    {"WDGSetTimeout", Address<LLQIXWDM::WDGSetTimeout>},
    {"WDGSetResetDuration", Address<LLQIXWDM::WDGSetResetDuration>},
    {"WDGPet", Address<LLQIXWDM::WDGPet>},
    {"WDGReadTemp", Address<LLQIXWDM::WDGReadTemp>},
    {"WDGReadStatus", Address<LLQIXWDM::WDGReadStatus>},
    {"WDGStart", Address<LLQIXWDM::WDGStart>},
    {"WDGStop", Address<LLQIXWDM::WDGStop>},
    {"EmergencyReboot", Address<LLQIXWDM::EmergencyReboot>},
    {"InPortB", Address<LLQIXWDM::InPortB>},
    {"OutPortB", Address<LLQIXWDM::OutPortB>},
    {"InPort", Address<LLQIXWDM::InPort>},
    {"OutPort", Address<LLQIXWDM::OutPort>},
    {"InPortL", Address<LLQIXWDM::InPortL>},
    {"OutPortL", Address<LLQIXWDM::OutPortL>},
    {"InPortDWord", Address<LLQIXWDM::InPortDWord>},
    {"OutPortDWord", Address<LLQIXWDM::OutPortDWord>},
    {"RelInPortB", Address<LLQIXWDM::RelInPortB>},
    {"RelOutPortB", Address<LLQIXWDM::RelOutPortB>},
    {"RelInPort", Address<LLQIXWDM::RelInPort>},
    {"RelOutPort", Address<LLQIXWDM::RelOutPort>},
    {"RelInPortL", Address<LLQIXWDM::RelInPortL>},
    {"RelOutPortL", Address<LLQIXWDM::RelOutPortL>},
    {"RelInPortDWord", Address<LLQIXWDM::RelInPortDWord>},
    {"RelOutPortDWord", Address<LLQIXWDM::RelOutPortDWord>},
};

// The build without the watchdog lacks names in the middle of the table, so
// a binding that stopped at the first gap would leave later slots empty.
const QSet<QByteArray> WatchdogNames = {"WDGHandleIRQ", "WDGInit", "WDGSetTimeout", "WDGSetResetDuration", "WDGPet",
                                        "WDGReadTemp", "WDGReadStatus", "WDGStart", "WDGStop"};

int32_t SevenCards()
{
    return 7;
}

bool InBuild(const char *build)
{
    return qEnvironmentVariable("QIXWDM_BUILD") == QLatin1String(build);
}

// Skips the test function (from its _data function: all its rows) unless
// this process found the library build named.
#define REQUIRE_BUILD(build)                                                                                 \
    if (!InBuild(build))                                                                                     \
        QSKIP("needs the " build " library build, which CTest gives a process of its own");

void AddSlotRows(const QSet<QByteArray> &missing)
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<TSlotAddress>("slot");
    QTest::addColumn<bool>("present");
    for (const TSlot &slot : Slots)
        QTest::newRow(slot.Name) << QByteArray(slot.Name) << slot.Address << !missing.contains(slot.Name);
}

// Each slot holds what the library exports under the slot's own name.
void CheckSlot()
{
    QFETCH(QByteArray, name);
    QFETCH(TSlotAddress, slot);
    QFETCH(bool, present);
    HMODULE library = LoadLibrary(QStringLiteral("QIXWDM.dll"));
    QVERIFY(library);
    void *exported = GetProcAddress(library, name.constData());
    QCOMPARE(exported != nullptr, present);
    QCOMPARE(slot(), exported);
}
} // namespace

class TestLlqixwdm : public ToolkitTest
{
    Q_OBJECT
private slots:
    // Before the test loads the library itself: a bound slot still answers
    // only if the binding kept the library loaded.
    void boundCardCountAnswers();
    void completeBinding_data();
    void completeBinding();
    void secondBindAfterCompleteDoesNothing();
    void bindingWithoutWatchdog_data();
    void bindingWithoutWatchdog();
    void bindAgainAfterPartial();
    void bindingWithoutCardCount_data();
    void bindingWithoutCardCount();
    void missingLibraryKeepsSlots();
};

void TestLlqixwdm::boundCardCountAnswers()
{
    REQUIRE_BUILD("complete")
    qputenv("QIXWDM_SIM", "2");
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(LLQIXWDM::GetNumCards);
    QCOMPARE(LLQIXWDM::GetNumCards(), 2);
    qunsetenv("QIXWDM_SIM");
}

void TestLlqixwdm::completeBinding_data()
{
    REQUIRE_BUILD("complete")
    AddSlotRows({});
}

void TestLlqixwdm::completeBinding()
{
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(LLQIXWDM::DriverBound);
    CheckSlot();
}

void TestLlqixwdm::secondBindAfterCompleteDoesNothing()
{
    REQUIRE_BUILD("complete")
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(LLQIXWDM::DriverBound);
    const LLQIXWDM::TGetNumCards bound = LLQIXWDM::GetNumCards;
    LLQIXWDM::GetNumCards = SevenCards;
    LLQIXWDM::BindDriverLibrary();
    const LLQIXWDM::TGetNumCards after = LLQIXWDM::GetNumCards;
    LLQIXWDM::GetNumCards = bound;
    QVERIFY(after == SevenCards);
}

void TestLlqixwdm::bindingWithoutWatchdog_data()
{
    REQUIRE_BUILD("without_watchdog")
    AddSlotRows(WatchdogNames);
}

void TestLlqixwdm::bindingWithoutWatchdog()
{
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(!LLQIXWDM::DriverBound);
    CheckSlot();
}

void TestLlqixwdm::bindAgainAfterPartial()
{
    REQUIRE_BUILD("without_watchdog")
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(!LLQIXWDM::DriverBound);
    LLQIXWDM::GetNumCards = nullptr;
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(LLQIXWDM::GetNumCards);
    QVERIFY(!LLQIXWDM::DriverBound);
}

void TestLlqixwdm::bindingWithoutCardCount_data()
{
    REQUIRE_BUILD("without_getnumcards")
    AddSlotRows({"GetNumCards"});
}

void TestLlqixwdm::bindingWithoutCardCount()
{
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(!LLQIXWDM::DriverBound);
    CheckSlot();
}

void TestLlqixwdm::missingLibraryKeepsSlots()
{
    if (!qEnvironmentVariableIsEmpty("QIXWDM_BUILD"))
        QSKIP("needs a process in which no library build can be found");
    QVERIFY2(!LoadLibrary(QStringLiteral("QIXWDM.dll")), "a library build was found");
    LLQIXWDM::GetNumCards = SevenCards;
    LLQIXWDM::BindDriverLibrary();
    QVERIFY(LLQIXWDM::GetNumCards == SevenCards);
    QVERIFY(!LLQIXWDM::QueryCardInfo);
    QVERIFY(!LLQIXWDM::DriverBound);
    LLQIXWDM::GetNumCards = nullptr;
}

TOOLKIT_TEST_MAIN(TestLlqixwdm)
#include "tst_llqixwdm.moc"

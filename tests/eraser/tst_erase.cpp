// SPDX-License-Identifier: MIT
#include "blankofixture.h"
#include "button.h"
#include "checkbox.h"
#include "normaluser.h"
#include "radiogroup.h"
#include "testmain.h"
#include "toolkittest.h"
#include "texttools.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include <sys/stat.h>

namespace {
// Runs the erase button against a simulated device and checks what it writes, logs and displays. A
// test builds a Blanko fixture, which performs device discovery while it is constructed, sets the
// options with Tick, clicks butErase, then compares the log, the device lines and the simulator's
// recorded calls and EEPROM with expected values. The helpers at the top supply expected log lines
// and region bounds. The simulator is reached through free functions, so its call list includes
// discovery unless ClearCalls runs first, and call hooks let a test note times, inject clicks or
// make a call fail.
QStringList Region(const char *header)
{
    // A region that gets through its writes logs five lines, the header and one per pass. Failure
    // tests append their own line after these because the read-back follows pass 4. The factory
    // state is zeros, as eraseCases checks on the fourth write.
    return {QString::fromLatin1(header), " ... pass 1 of 4 (random)", " ... pass 2 of 4 (zeros)",
            " ... pass 3 of 4 (ones)", " ... pass 4 of 4 (factory state)"};
}

QStringList Uncalibrating(int channels)
{
    QStringList lines;
    // Channels count from 0, so 4 channels give DAC 0 to DAC 3.
    for (int c = 0; c < channels; ++c)
        lines << QStringLiteral("Uncalibrating DAC %1...").arg(c);
    return lines;
}

QList<int> Range(int first, int last)
{
    QList<int> list;
    // Both ends are included: Range(8, 31) lists 24 sectors. A first above last gives an empty
    // list.
    for (int i = first; i <= last; ++i)
        list << i;
    return list;
}

struct RegionSpan
{
    int start;
    int length;
};
// The regions follow each other without gaps and fill all 8192 bytes: 0 + 8 = 8, 8 + 7656 = 7664
// (1DF0 hex), 7664 + 16 = 7680 (1E00 hex), 7680 + 512 = 8192. eraseCases sorts addresses by the
// same bounds written as literals, so a change here has to be made there too.
const RegionSpan kPnp{0, 8}, kBulk{8, 7656}, kSerial{7664, 16}, kUser{7680, 512};

// Sets all four region boxes, ticked or not, because the form starts with the bulk and user areas
// ticked. The letters may come in any order: P is plug & play, F the bulk area, S the serial
// number, U the user area. A calItem of 0 leaves the calibration unchanged, 1 is the quick erase
// and 2 the slow uncalibrate.
void Tick(TForm1 *form, const QString &ticks, int calItem)
{
    form->PNPCheck->SetChecked(ticks.contains('P'));
    form->FirmCheck->SetChecked(ticks.contains('F'));
    form->SNCheck->SetChecked(ticks.contains('S'));
    form->UserCheck->SetChecked(ticks.contains('U'));
    form->CalRadios->SetItemIndex(calItem);
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the suffix then runs once per row, so the column names and types
// in the two must agree.
class TestErase : public ToolkitTest
{
    Q_OBJECT
private slots:
    void eraseCases_data();
    void eraseCases();
    void eachChannelWaitsJustOverFourSeconds();
    void debugMemoGetsRandomBlocksAndVerifyResults();
    void writeProtectedRegionsFailVerify_data();
    void writeProtectedRegionsFailVerify();
    void unpluggedDeviceStopsTheErase_data();
    void unpluggedDeviceStopsTheErase();
    void otherFailuresGoOnWithTheirMeaning();
    void clicksDuringAnEraseAreIgnored();
    void closingDuringAnEraseWaitsForItsEnd();
    void erasePersistsInTheImageFile();
    void imageThatCannotBeSavedLeavesTheEraseIncomplete_data();
    void imageThatCannotBeSavedLeavesTheEraseIncomplete();
    void unknownProductFailsTheDacStep_data();
    void unknownProductFailsTheDacStep();
    void editedDeviceMemoDoesNotStopAnErase();
};

void TestErase::eraseCases_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<int>("calItem");
    QTest::addColumn<QStringList>("log");
    // True only where the bulk area is ticked, plug & play is not, and the mode byte is not C0
    // already. The erase then adds a one-byte write of C0 at address 0.
    QTest::addColumn<bool>("plainModeWrite");
    // Sectors expected to be erased. The rows work out at two per channel: 4 channels use sectors
    // 0 to 7 and leave 8 to 31 to be erased, 12 channels leave 24 to 31, and 16 leave none.
    QTest::addColumn<QList<int>>("sectors");
    // How many channels, counted from 0, must end with a 1TO1 table. The quick erase has 0 here
    // because it clears sectors and writes no tables.
    QTest::addColumn<int>("uncalibrated");
    QTest::addColumn<QString>("serialLine");
    QTest::addColumn<QString>("modeLine");

    const QString sn = QStringLiteral("SN: 40E1-C2A3-5B7D-9F08");
    QTest::newRow("defaults, 4 channels")
        << "pid=0x807F" << "FU" << 2
        << Region("Erasing Firmware...") + Region("Erasing User Area...") + Uncalibrating(4)
               + QStringList{"Quick Erasing Unused DAC Calibration...", "Done."}
        << true << Range(8, 31) << 4 << sn << "EEPROM Mode: C0 (plain)";
    QTest::newRow("bulk area alone on C2")
        << "" << "F" << 0 << Region("Erasing Firmware...") + QStringList{"Done."} << true << QList<int>() << 0 << sn
        << "EEPROM Mode: C0 (plain)";
    // Plug & play includes address 0, so its zeros decide the mode byte, which ends as 00 with no
    // C0 write.
    QTest::newRow("plug & play with bulk area")
        << "" << "PF" << 0 << Region("Erasing PnP...") + Region("Erasing Firmware...") + QStringList{"Done."} << false
        << QList<int>() << 0 << sn << "EEPROM Mode: 00 (erased)";
    QTest::newRow("bulk area on C0")
        << "mode=0xC0" << "F" << 0 << Region("Erasing Firmware...") + QStringList{"Done."} << false << QList<int>()
        << 0 << sn << "EEPROM Mode: C0 (plain)";
    QTest::newRow("serial number")
        << "" << "S" << 0 << Region("Erasing SN & Hashes...") + QStringList{"Done."} << false << QList<int>() << 0
        << "SN: 0000-0000-0000-0000" << "EEPROM Mode: C2 (firmware)";
    QTest::newRow("all four regions")
        << "" << "PFSU" << 0
        << Region("Erasing PnP...") + Region("Erasing Firmware...") + Region("Erasing SN & Hashes...")
               + Region("Erasing User Area...") + QStringList{"Done."}
        << false << QList<int>() << 0 << "SN: 0000-0000-0000-0000" << "EEPROM Mode: 00 (erased)";
    QTest::newRow("nothing ticked, unchanged")
        << "" << "" << 0 << QStringList{"Done."} << false << QList<int>() << 0 << sn << "EEPROM Mode: C2 (firmware)";
    QTest::newRow("12 channels, slow")
        << "pid=0x8072" << "" << 2
        << Uncalibrating(12) + QStringList{"Quick Erasing Unused DAC Calibration...", "Done."} << false
        << Range(24, 31) << 12 << sn << "EEPROM Mode: C2 (firmware)";
    QTest::newRow("16 channels, slow")
        << "pid=0x8060" << "" << 2 << Uncalibrating(16) + QStringList{"Done."} << false << QList<int>() << 16 << sn
        << "EEPROM Mode: C2 (firmware)";
    // The quick erase covers all 32 sectors although this product has only 8 channels.
    QTest::newRow("8 channels, quick erase")
        << "pid=0x8074" << "" << 1 << QStringList{"Erasing DAC Calibration Area...", "Done."} << false << Range(0, 31)
        << 0 << sn << "EEPROM Mode: C2 (firmware)";
    // With no DAC the quick erase choice is passed over without a log line, and the run still ends
    // as complete.
    QTest::newRow("no DAC, store left alone")
        << "pid=0x1234" << "" << 1 << QStringList{"Done."} << false << QList<int>() << 0 << sn
        << "EEPROM Mode: C2 (firmware)";
}

void TestErase::eraseCases()
{
    QFETCH(QString, scenario);
    QFETCH(QString, ticks);
    QFETCH(int, calItem);
    QFETCH(QStringList, log);
    QFETCH(bool, plainModeWrite);
    QFETCH(QList<int>, sectors);
    QFETCH(int, uncalibrated);
    QFETCH(QString, serialLine);
    QFETCH(QString, modeLine);

    Blanko blanko(scenario.toStdString());
    Tick(blanko.form, ticks, calItem);
    // Copied before the click, since regions left unticked must match it afterwards.
    const std::vector<uint8_t> before = qixusb_sim::Eeprom();
    qixusb_sim::ClearCalls();
    blanko.form->butErase->click();

    QCOMPARE(blanko.Log(), log);
    QCOMPARE(blanko.DeviceLines()[1], serialLine);
    QCOMPARE(blanko.DeviceLines()[2], modeLine);
    // The Device fields hold the values without their labels: mid(4) skips "SN: " and mid(13)
    // skips "EEPROM Mode: ".
    QCOMPARE(Device.SerialText, serialLine.mid(4));
    QCOMPARE(Device.ModeText, modeLine.mid(13));

    // Four whole-region writes per ticked region, in order, and the mode byte.
    std::vector<RegionSpan> expected;
    // The mode byte write comes straight after the bulk area, ahead of the serial number and user
    // area. Ticks of FU on a C2 device therefore give four bulk writes, one byte at address 0 and
    // four user area writes, nine in all.
    for (auto [letter, span] : {std::pair{'P', kPnp}, {'F', kBulk}, {'S', kSerial}, {'U', kUser}}) {
        if (ticks.contains(QLatin1Char(letter)))
            expected.insert(expected.end(), 4, span);
        if (letter == 'F' && plainModeWrite)
            expected.push_back({0, 1});
    }
    const auto writes = blanko.CallsNamed("GenericVendorWrite");
    QCOMPARE(writes.size(), expected.size());
    for (size_t i = 0; i < writes.size(); ++i) {
        QCOMPARE(writes[i].args, (std::vector<int64_t>{0, 0xA2, expected[i].start, 0, expected[i].length}));
        QCOMPARE(writes[i].data.size(), size_t(expected[i].length));
    }
    // Each region's passes: random, zeros, ones, zeros; the mode byte stands alone.
    for (size_t i = 0; i < writes.size(); i += expected[i].length == 1 ? 1 : 4) {
        // A length of 1 can only be the mode byte, as the shortest region has 8 bytes. With the
        // nine writes of the default ticks, i takes the values 0, 4 and 5: bulk area, mode byte,
        // user area.
        if (expected[i].length == 1)
            continue;
        const auto &random = writes[i].data;
        // With not_equal_to, adjacent_find looks for two neighbours that differ. Finding none
        // would mean a constant block, which is no random pass.
        QVERIFY(std::adjacent_find(random.begin(), random.end(), std::not_equal_to<>()) != random.end());
        // The first number is the offset from the random write. The index i + pass stays in range
        // because the number of writes was compared with expected, which holds each region as a
        // group of four.
        for (auto [pass, fill] : {std::pair{1, 0x00}, {2, 0xFF}, {3, 0x00}})
            QVERIFY(std::all_of(writes[i + pass].data.begin(), writes[i + pass].data.end(),
                                [fill](uint8_t b) { return b == fill; }));
    }

    // The EEPROM: ticked regions zero, the rest as it was but for the mode byte.
    const std::vector<uint8_t> after = qixusb_sim::Eeprom();
    for (size_t a = 0; a < after.size(); ++a) {
        const RegionSpan *region = a < 8 ? &kPnp : a < 7664 ? &kBulk : a < 7680 ? &kSerial : &kUser;
        const char letter = region == &kPnp ? 'P' : region == &kBulk ? 'F' : region == &kSerial ? 'S' : 'U';
        int want = ticks.contains(QLatin1Char(letter)) ? 0 : before[a];
        // The C0 write touches address 0 alone, so bytes 1 to 7 of plug & play must keep their old
        // values.
        if (a == 0 && plainModeWrite)
            want = 0xC0;
        QVERIFY2(after[a] == want, qPrintable(QStringLiteral("byte %1").arg(a)));
    }

    // These are counts and not flags, so a sector erased twice fails just as a missed one does.
    const std::array<int, 32> erased = qixusb_sim::SectorErases();
    for (int s = 0; s < 32; ++s)
        QCOMPARE(erased[size_t(s)], sectors.contains(s) ? 1 : 0);
    const std::array<std::string, 16> tables = qixusb_sim::ChannelTables();
    for (int c = 0; c < 16; ++c)
        QCOMPARE(tables[size_t(c)], std::string(c < uncalibrated ? "1TO1" : ""));
}

// The hook notes the fixture's clock at each channel and sector call. That gives 12 channel times
// followed by 8 times for sectors 24 to 31, which belong to the unused channels, and a wait shows
// as the gap between two neighbouring entries.
void TestErase::eachChannelWaitsJustOverFourSeconds()
{
    Blanko blanko("pid=0x8072"); // 12 channels
    Tick(blanko.form, "", 2);
    std::vector<uint32_t> times;
    qixusb_sim::SetCallHook([&](const qixusb_sim::Call &call) {
        if (call.name == "DACSetChannelCal" || call.name == "QIXUSB_FlashEraseSector")
            times.push_back(blanko.clock.now);
    });
    // This is 4096 ms short of the 32-bit limit, so the count wraps in the second wait at the
    // latest.
    blanko.clock.now = 0xFFFFF000u; // the tick count wraps during the waits
    blanko.form->butErase->click();
    QCOMPARE(times.size(), size_t(12 + 8));
    // Entry 12 is the first sector erase, so the loop also covers the wait after the last channel.
    for (size_t i = 1; i <= 12; ++i) {
        // Unsigned subtraction works modulo 2^32, so the gap is right across the wrap as well:
        // from FFFFFFA0 to 00000F41 it is 0FA1, or 4001 ms.
        const int32_t waited = int32_t(times[i] - times[i - 1]);
        QVERIFY2(waited > 4000 && waited < 4100, qPrintable(QString::number(waited)));
    }
    QCOMPARE(times[13], times[12]); // unused channels are erased at once
}

void TestErase::debugMemoGetsRandomBlocksAndVerifyResults()
{
    Blanko blanko("pid=0x1234", true);
    blanko.form->memoDebug->Lines().Add(QStringLiteral("left from before"));
    Tick(blanko.form, "SU", 0);
    blanko.form->butErase->click();
    // Writes 0 to 3 are the passes over the serial number region and 4 to 7 those over the user
    // area, so indexes 0 and 4 are the two random blocks.
    const auto writes = blanko.CallsNamed("GenericVendorWrite");
    // Cleared at the click; each region's random block ahead of its passes,
    // its read-back after them.
    QCOMPARE(blanko.DebugLines(), (QStringList{QStringLiteral("@1DF0 := ") + BytesToHex(writes[0].data),
                                               "@1DF0 verified: 16 byte(s) as written",
                                               QStringLiteral("@1E00 := ") + BytesToHex(writes[4].data),
                                               "@1E00 verified: 512 byte(s) as written"}));
    const auto reads = blanko.CallsNamed("GenericVendorRead");
    QCOMPARE(reads.size(), size_t(3)); // discovery's mode byte, then one per region
    QCOMPARE(reads[1].args, (std::vector<int64_t>{0, 0xA2, 0x1DF0, 0, 16}));
    QCOMPARE(reads[2].args, (std::vector<int64_t>{0, 0xA2, 0x1E00, 0, 512}));
}

void TestErase::writeProtectedRegionsFailVerify_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QString>("serialLine");
    QTest::addColumn<QString>("modeLine");
    const QString sn = QStringLiteral("SN: 40E1-C2A3-5B7D-9F08");
    const QString c2 = QStringLiteral("EEPROM Mode: C2 (firmware)");
    // The first differing byte of each region of a fresh image.
    QTest::newRow("plug & play") << "" << "P" << QStringList{"Verify failed at 0000: expected 00, read C2"} << sn << c2;
    // Plug & Play is ticked, so its own erase decides the mode byte: no C0
    // write may follow the bulk area even though the byte still reads C2.
    QTest::newRow("plug & play with bulk area")
        << "" << "PF"
        << QStringList{"Verify failed at 0000: expected 00, read C2", "Verify failed at 0008: expected 00, read 03"} << sn
        << c2;
    // A failed verify of the bulk area does not hold back the C0 write, so two steps fail here,
    // the region and the mode byte.
    QTest::newRow("bulk area and mode byte")
        << "" << "F"
        << QStringList{"Verify failed at 0008: expected 00, read 03", "Verify failed at 0000: expected C0, read C2"}
        << sn << c2;
    // The mode byte reads C0 from the start, so no write of it follows and only the region itself
    // can fail.
    QTest::newRow("blank bulk area") << "mode=0xC0" << "F" << QStringList{"Verify failed at 0008: expected 00, read FF"}
                                     << sn << "EEPROM Mode: C0 (plain)";
    QTest::newRow("serial number") << "" << "S" << QStringList{"Verify failed at 1DF0: expected 00, read 08"} << sn
                                   << c2;
    QTest::newRow("user area") << "" << "U" << QStringList{"Verify failed at 1E00: expected 00, read 4B"} << sn << c2;
}

void TestErase::writeProtectedRegionsFailVerify()
{
    QFETCH(QString, scenario);
    QFETCH(QString, ticks);
    QFETCH(QStringList, failures);
    QFETCH(QString, serialLine);
    QFETCH(QString, modeLine);
    // Product 1234 has no DAC and Tick gets calItem 0 below, so no calibration step can add to the
    // failures counted here.
    Blanko blanko(scenario.toStdString() + ";writeprotect=1;pid=0x1234");
    const std::vector<uint8_t> before = qixusb_sim::Eeprom();
    Tick(blanko.form, ticks, 0);
    blanko.form->butErase->click();
    QCOMPARE(qixusb_sim::Eeprom(), before);
    const QStringList log = blanko.Log();
    QStringList seen;
    for (const QString &line : log)
        if (line.startsWith(QStringLiteral("Verify")))
            seen << line;
    QCOMPARE(seen, failures);
    // The count equals the verify failures alone, so the writes themselves reported no error.
    // Under write protection it is the read-back that shows the data did not change.
    QCOMPARE(log.last(), QStringLiteral("Erase incomplete: %1 step(s) failed.").arg(failures.size()));
    QVERIFY(!log.contains(QStringLiteral("Done.")));
    // The top lines say what the device holds, not what was sent to it.
    QCOMPARE(blanko.DeviceLines()[1], serialLine);
    QCOMPARE(blanko.DeviceLines()[2], modeLine);
    // The memo is editable, but what the program wrote there cannot be undone.
    const QStringList lines = blanko.DeviceLines();
    QTest::keyClick(blanko.form->DeviceMemo, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(blanko.form->DeviceMemo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(blanko.DeviceLines(), lines);
}

void TestErase::unpluggedDeviceStopsTheErase_data()
{
    // Discovery makes four calls: resolve, query, serial number, mode byte.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<int>("calItem");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("waits"); // channel waits of 4 s before the device went
    const QString gone = QStringLiteral("error 48F (device not connected) during %1");
    // The number after unplugafter is how many calls still succeed. With 4, discovery uses them
    // all up, and the first write, the fifth call, fails.
    QTest::newRow("first write")
        << "unplugafter=4" << "FU" << 2
        << QStringList{"Erasing Firmware...", " ... pass 1 of 4 (random)", gone.arg("pass 1 of 4")} << 0;
    // Discovery's 4 calls and two passes make 6, so pass 3 fails. Its log line is already there
    // because a pass is announced before it is written.
    QTest::newRow("third pass")
        << "unplugafter=6" << "U" << 2
        << QStringList{"Erasing User Area...", " ... pass 1 of 4 (random)", " ... pass 2 of 4 (zeros)",
                       " ... pass 3 of 4 (ones)", gone.arg("pass 3 of 4")}
        << 0;
    QTest::newRow("read-back") << "unplugafter=8" << "S" << 2
                               << Region("Erasing SN & Hashes...") + QStringList{gone.arg("verify")} << 0;
    // Discovery's 4 calls, the 4 passes and the read-back make 9, which leaves the C0 write as the
    // tenth call and the one that fails.
    QTest::newRow("mode byte") << "unplugafter=9" << "F" << 2
                               << Region("Erasing Firmware...") + QStringList{gone.arg("mode byte write")} << 0;
    // Channel 0 takes the fifth call and gets its full wait. Channel 1 then fails, so one wait is
    // expected and not two.
    QTest::newRow("second channel")
        << "unplugafter=5" << "" << 2
        << QStringList{"Uncalibrating DAC 0...", "Uncalibrating DAC 1...", gone.arg("uncalibration of DAC 1")} << 1;
    // Calls 5 to 7 erase sectors 0 to 2, and the next one, for sector 3, fails.
    QTest::newRow("quick erase") << "unplugafter=7;pid=0x8074" << "" << 1
                                 << QStringList{"Erasing DAC Calibration Area...", gone.arg("erase of DAC sector 3")}
                                 << 0;
}

void TestErase::unpluggedDeviceStopsTheErase()
{
    QFETCH(QString, scenario);
    QFETCH(QString, ticks);
    QFETCH(int, calItem);
    QFETCH(QStringList, log);
    QFETCH(int, waits);
    Blanko blanko(scenario.toStdString());
    const QStringList top = blanko.DeviceLines().mid(0, 3);
    Tick(blanko.form, ticks, calItem);
    // Takes the text after the first equals sign up to the next semicolon:
    // "unplugafter=7;pid=0x8074" becomes "7;pid=0x8074" and then 7. This works only while
    // unplugafter is the first option in the scenario.
    const int64_t unplugAfter = scenario.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0).toLongLong();
    const uint32_t start = blanko.clock.now;
    blanko.form->butErase->click();
    QCOMPARE(blanko.Log(), log + QStringList{"Erase incomplete: the device was disconnected."});
    // The failing call was the last one, and no wait followed it.
    QCOMPARE(qixusb_sim::Calls().size(), size_t(unplugAfter + 1));
    // The clock moves on by a little more than 4000 ms per wait, hence the slack of 100. A row
    // with no waits must end in under 100 ms.
    const int32_t waited = int32_t(blanko.clock.now - start);
    QVERIFY2(waited >= 4000 * waits && waited < 4000 * waits + 100, qPrintable(QString::number(waited)));
    // With the device gone nothing can be read again, so the top three lines stay as discovery
    // left them.
    QCOMPARE(blanko.DeviceLines().mid(0, 3), top);
}

// A code such as 1F fails the step it occurs in, and the erase goes on with the next region. Code
// 48F, used in the unplug tests, ends the whole run instead.
void TestErase::otherFailuresGoOnWithTheirMeaning()
{
    // Every read-back fails with a code that does not mean the device has gone.
    Blanko blanko("readerror=0x1F;pid=0x1234");
    Tick(blanko.form, "PSU", 0);
    blanko.form->butErase->click();
    const QString failure = QStringLiteral("error 1F (device not functioning) during verify");
    const QStringList expected = Region("Erasing PnP...") + QStringList{failure} + Region("Erasing SN & Hashes...")
                                 + QStringList{failure} + Region("Erasing User Area...")
                                 + QStringList{failure, "Erase incomplete: 3 step(s) failed."};
    QCOMPARE(blanko.Log(), expected);
    QCOMPARE(blanko.CallsNamed("GenericVendorWrite").size(), size_t(12)); // it kept going
    // Unread, so not shown as erased; discovery could not read the mode byte either.
    QCOMPARE(blanko.DeviceLines()[1], QStringLiteral("SN: 40E1-C2A3-5B7D-9F08"));
    QCOMPARE(blanko.DeviceLines()[2], QStringLiteral("EEPROM Mode: unknown (error 1F)"));
}

void TestErase::clicksDuringAnEraseAreIgnored()
{
    Blanko blanko("pid=0x807F");
    Tick(blanko.form, "F", 2);
    bool clicked = false;
    qixusb_sim::SetCallHook([&](const qixusb_sim::Call &call) {
        // The flag limits this to the first channel call, so later channels schedule no further
        // clicks.
        if (call.name == "DACSetChannelCal" && !clicked) {
            clicked = true; // the clicks arrive while the channel wait handles messages
            // A zero timer fires only when messages are next handled, so the clicks land in the
            // wait after this call and not inside the call itself.
            QTimer::singleShot(0, blanko.form, [&] {
                blanko.form->butErase->click();
                blanko.form->butDump->click();
            });
        }
    });
    blanko.form->butErase->click();
    QVERIFY(clicked);
    QCOMPARE(blanko.Log().count(QStringLiteral("Erasing Firmware...")), 1);
    QCOMPARE(blanko.Log().count(QStringLiteral("Done.")), 1);
    // The last argument is the byte count. A dump asks for all 8192 bytes, while a read-back asks
    // for one region or the single mode byte.
    for (const qixusb_sim::Call &read : blanko.CallsNamed("GenericVendorRead"))
        QVERIFY(read.args[4] != 8192); // no dump
    QVERIFY(!blanko.form->memoDebug->Visible());
}

void TestErase::closingDuringAnEraseWaitsForItsEnd()
{
    Blanko blanko("pid=0x807F");
    Tick(blanko.form, "", 2);
    bool shownLater = false;
    qixusb_sim::SetCallHook([&](const qixusb_sim::Call &call) {
        if (call.name != "DACSetChannelCal")
            return;
        // The second argument of DACSetChannelCal is the channel number, here the one logged as
        // DAC 1.
        if (call.args[1] == 1) // Close, then Esc, while the first channel's wait runs
            QTimer::singleShot(0, blanko.form, [&] {
                blanko.form->butClose->click();
                QTest::keyClick(blanko.form->DeviceMemo, Qt::Key_Escape);
            });
        // Two channels after the request the form must still be visible and the application still
        // running.
        if (call.args[1] == 3)
            shownLater = blanko.form->isVisible() && !blanko.app->Terminated();
    });
    // Started from a timer so that the erase runs inside app->Run(), the loop that the delayed
    // close has to end. Clicking before Run() would finish the erase first.
    QTimer::singleShot(0, blanko.form, [&] { blanko.form->butErase->click(); });
    blanko.app->Run();
    QVERIFY(shownLater);
    QVERIFY(blanko.app->Terminated());
    QVERIFY(!blanko.form->isVisible());
    // All four channels of this product are handled in spite of the request to close.
    QCOMPARE(blanko.CallsNamed("DACSetChannelCal").size(), size_t(4));
    const QStringList log = blanko.Log();
    // Close and Esc make two requests, but the notice is logged only once.
    QCOMPARE(log.count(QStringLiteral("The program will close when the erase ends.")), 1);
    QCOMPARE(log.indexOf(QStringLiteral("The program will close when the erase ends.")),
             log.indexOf(QStringLiteral("Uncalibrating DAC 1...")) + 1);
    QCOMPARE(log.last(), QStringLiteral("Done."));
}

void TestErase::erasePersistsInTheImageFile()
{
    QTemporaryDir dir;
    const std::string scenario = "pid=0x1234;eeprom=" + dir.filePath(QStringLiteral("e.bin")).toStdString();
    {
        // The inner scope destroys the first fixture before the second is built on the same image,
        // so the two do not overlap.
        Blanko first(scenario);
        Tick(first.form, "PFSU", 0);
        first.form->butErase->click();
    }
    Blanko second(scenario);
    QCOMPARE(second.DeviceLines()[1], QStringLiteral("SN: 0000-0000-0000-0000")); // read from the EEPROM
    QCOMPARE(second.DeviceLines()[2], QStringLiteral("EEPROM Mode: 00 (erased)"));
    const std::vector<uint8_t> eeprom = qixusb_sim::Eeprom();
    QVERIFY(std::all_of(eeprom.begin(), eeprom.end(), [](uint8_t b) { return b == 0; }));
}

void TestErase::imageThatCannotBeSavedLeavesTheEraseIncomplete_data()
{
    // What keeps the image from being replaced, and the failure each pass logs.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("failure");
    const QString protectedPass = QStringLiteral("error 13 (write protected) during pass 1 of 4");
    // As the superuser, who may write any file: no write bit still protects it.
    QTest::newRow("read-only, this user") << "read-only" << protectedPass;
    QTest::newRow("read-only, another user") << "read-only as nobody" << protectedPass;
    // The folder swapped for a link while blanko has the image open.
    QTest::newRow("folder swapped") << "swap" << "error 1D (write fault) during pass 1 of 4";
}

void TestErase::imageThatCannotBeSavedLeavesTheEraseIncomplete()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, failure);
    QTemporaryDir top; // may be written; the image in it may not
    // QTemporaryDir makes a folder that only its owner can enter, which would keep another user
    // from the image. Share therefore has to succeed on this folder and on d below.
    QVERIFY(NormalUser::Share(top.path()));
    QDir root(top.path());
    QVERIFY(root.mkdir(QStringLiteral("d")) && root.mkdir(QStringLiteral("elsewhere")));
    QVERIFY(NormalUser::Share(root.filePath(QStringLiteral("d"))));
    const QString path = root.filePath(QStringLiteral("d/e.bin"));
    const std::string scenario = "pid=0x1234;eeprom=" + path.toStdString();
    // The first call brings the image file into being, as the reading below relies on. The second
    // replaces that setup, so the file's mode and contents are taken while the simulator is set up
    // without it.
    QVERIFY(qixusb_sim::Configure(scenario));
    QVERIFY(qixusb_sim::Configure(""));
    if (obstacle.startsWith(QLatin1String("read-only")))
        QCOMPARE(chmod(path.toLocal8Bit().constData(), 0444), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    std::unique_ptr<Blanko> blanko;
    {
        // Lives for this block only, so it covers the building of the fixture, which opens the
        // image, and is gone before the erase is clicked.
        std::optional<NormalUser> user;
        if (obstacle == QLatin1String("read-only as nobody")) {
            user.emplace();
            QVERIFY(user->Active());
        }
        blanko = std::make_unique<Blanko>(scenario);
    }
    QString saved = path;
    if (obstacle == QLatin1String("swap")) {
        // From here on, path leads through the link into the empty folder elsewhere, while the
        // image opened earlier sits in d.old. A save that simply followed the path would end up in
        // the wrong folder.
        QVERIFY(root.rename(QStringLiteral("d"), QStringLiteral("d.old")));
        QVERIFY(QFile::link(root.filePath(QStringLiteral("elsewhere")), root.filePath(QStringLiteral("d"))));
        saved = root.filePath(QStringLiteral("d.old/e.bin"));
    }
    Tick(blanko->form, "PFSU", 0);
    blanko->form->butErase->click();
    const QStringList log = blanko->Log();
    // At least once and not exactly once, because the message names the pass but not the region,
    // and four regions are ticked.
    QVERIFY2(log.count(failure) >= 1, qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY2(log.last().startsWith(QStringLiteral("Erase incomplete: ")), qPrintable(log.last()));
    QVERIFY(!log.contains(QStringLiteral("Done.")));
    QCOMPARE(blanko->DeviceLines()[2], QStringLiteral("EEPROM Mode: C2 (firmware)"));
    // The fixture is destroyed before the file is examined, so the checks below also see anything
    // done to the image on closing.
    blanko.reset();
    QFile kept(saved);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before); // byte for byte
    // Hidden files are listed too, so a temporary copy left beside the image would fail this.
    QCOMPARE(QDir(QFileInfo(saved).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"e.bin"});
    QVERIFY(QDir(root.filePath(QStringLiteral("elsewhere"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // Write access to a folder is enough to replace a file in it by renaming another over it,
    // which could change the mode as well as the bytes. The mask 07777 drops the file type bits
    // that st_mode also holds.
    if (obstacle.startsWith(QLatin1String("read-only"))) {
        struct stat status;
        QCOMPARE(stat(path.toLocal8Bit().constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0444));
    }
}

void TestErase::unknownProductFailsTheDacStep_data()
{
    QTest::addColumn<int>("calItem");
    QTest::addColumn<QStringList>("log");
    const QString refused = QStringLiteral("DAC Calibration Area not erased: the product is unknown.");
    // Without a product the number of channels is not known, so the DAC step is refused as a whole
    // and counts as one failure.
    QTest::newRow("slow uncalibrate") << 2 << QStringList{refused, "Erase incomplete: 1 step(s) failed."};
    QTest::newRow("quick erase") << 1 << QStringList{refused, "Erase incomplete: 1 step(s) failed."};
    QTest::newRow("unchanged") << 0 << QStringList{"Done."};
}

void TestErase::unknownProductFailsTheDacStep()
{
    QFETCH(int, calItem);
    QFETCH(QStringList, log);
    BlankoStart start{"", false, {}, {}, {}};
    // The product query alone fails; the device answers everything else.
    start.prepare = [] {
        // Set through prepare because discovery runs while the fixture is being built; a hook set
        // after that would miss the product query.
        qixusb_sim::SetCallHook([](const qixusb_sim::Call &call) {
            // The exception leaves the simulated call as a failure, which the product line reports
            // as error 54F.
            if (call.name == "QueryDeviceInfo")
                throw std::runtime_error("no answer");
        });
    };
    Blanko blanko(start);
    QCOMPARE(blanko.DeviceLines()[0], QStringLiteral("Found product unknown (error 54F) (simulated)"));
    QVERIFY(blanko.form->CalRadios->Visible()); // its channels are unknown, not absent
    Tick(blanko.form, "", calItem);
    blanko.form->butErase->click();
    QCOMPARE(blanko.Log(), log);
    // Refused means that neither kind of DAC call reaches the device, whichever item is chosen.
    QCOMPARE(blanko.CallsNamed("QIXUSB_FlashEraseSector").size(), size_t(0));
    QCOMPARE(blanko.CallsNamed("DACSetChannelCal").size(), size_t(0));
}

void TestErase::editedDeviceMemoDoesNotStopAnErase()
{
    Blanko blanko("pid=0x1234");
    blanko.form->DeviceMemo->Lines().Clear(); // the user may edit the memo
    Tick(blanko.form, "PS", 0);
    blanko.form->butErase->click();
    QCOMPARE(blanko.boxes.asked.size(), 0);
    QCOMPARE(blanko.DeviceLines().last(), QStringLiteral("Done."));
    // Searched for by content, because clearing the memo also removed the top lines and with them
    // the fixed positions the other tests use.
    QVERIFY(blanko.DeviceLines().contains(QStringLiteral("EEPROM Mode: 00 (erased)")));
    QVERIFY(blanko.DeviceLines().contains(QStringLiteral("SN: 0000-0000-0000-0000")));
    blanko.form->butErase->click(); // and the next click is not refused
    // The second run adds its lines below those of the first, so both endings are counted.
    QCOMPARE(blanko.DeviceLines().count(QStringLiteral("Done.")), 2);
}

TOOLKIT_TEST_MAIN(TestErase)
#include "tst_erase.moc"

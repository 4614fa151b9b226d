// SPDX-License-Identifier: MIT
#include "blankofixture.h"
#include "button.h"
#include "checkbox.h"
#include "radiogroup.h"
#include "testmain.h"
#include "toolkittest.h"
#include "texttools.h"

// Drives the dump button against a simulated 8192-byte EEPROM and checks the text left in the
// debug memo. Each test builds a Blanko fixture from a scenario or a start structure, clicks
// butDump and compares DebugLines() with the hex or error text it expects. The last test clicks
// butErase as well, to show that an erase replaces earlier dump text.
class TestDump : public ToolkitTest
{
    Q_OBJECT
private slots:
    void dumpsAppendWholeEeprom();
    void failedReadShowsCode_data();
    void failedReadShowsCode();
    void allZeroEeprom();
    void shortReadSaysSo();
    void eraseAfterDumpClearsDebugMemo();
};

void TestDump::dumpsAppendWholeEeprom()
{
    Blanko blanko("");
    QVERIFY(!blanko.form->memoDebug->Visible());
    blanko.form->butDump->click();
    blanko.form->butDump->click();
    QVERIFY(blanko.form->memoDebug->Visible());
    const QString expected = BytesToHex(qixusb_sim::Eeprom());
    // Two equal entries show that a second dump is appended and does not replace the first.
    QCOMPARE(blanko.DebugLines(), (QStringList{expected, expected}));
    // Each byte takes two hex digits and a space, the last byte included: 8192 * 3 = 24576
    // characters.
    QCOMPARE(expected.size(), 24576);
    QVERIFY(expected.startsWith(QStringLiteral("C2 1B 2A 7F 80 ")));
    const auto reads = blanko.CallsNamed("GenericVendorRead");
    QCOMPARE(reads.back().args, (std::vector<int64_t>{0, 0xA2, 0, 0, 8192}));
}

void TestDump::failedReadShowsCode_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("line");
    QTest::newRow("1F") << "readerror=0x1F" << "error 1F during dump";
    QTest::newRow("3E3") << "readerror=0x3E3" << "error 3E3 during dump";
    QTest::newRow("all bits") << "readerror=0xFFFFFFFF" << "error FFFFFFFF during dump";
    QTest::newRow("one digit gets a zero") << "readerror=5" << "error 05 during dump";
}

void TestDump::failedReadShowsCode()
{
    QFETCH(QString, scenario);
    QFETCH(QString, line);
    Blanko blanko(scenario.toStdString());
    blanko.form->butDump->click();
    QCOMPARE(blanko.DebugLines(), QStringList{line});
    QCOMPARE(blanko.boxes.asked.size(), 0);
}

void TestDump::allZeroEeprom()
{
    BlankoStart start{"", false, {}, [] { qixusb_sim::SetEeprom(std::vector<uint8_t>(8192, 0)); }, {}};
    Blanko blanko(start);
    blanko.form->butDump->click();
    QCOMPARE(blanko.DebugLines(), QStringList{QStringLiteral("00 ").repeated(8192)});
}

void TestDump::shortReadSaysSo()
{
    Blanko blanko("shortread=100");
    blanko.form->butDump->click();
    const std::vector<uint8_t> eeprom = qixusb_sim::Eeprom();
    // The bytes that did arrive are still shown, and the shortfall gets a line of its own.
    QCOMPARE(blanko.DebugLines(),
             (QStringList{BytesToHex(std::span(eeprom).first(100)), "dump incomplete: 100 of 8192 bytes read"}));
}

void TestDump::eraseAfterDumpClearsDebugMemo()
{
    Blanko blanko("pid=0x1234");
    blanko.form->butDump->click();
    blanko.form->butErase->click(); // defaults: bulk and user area
    // The dump's own line must be gone, or there would be six entries instead of five.
    const QStringList debug = blanko.DebugLines();
    QCOMPARE(debug.size(), 5); // each region's block and read-back, the mode byte's read-back
    QVERIFY(debug[0].startsWith(QStringLiteral("@0008 := ")));
    // Nine characters of prefix, "@0008 := ", then three per byte: 9 + 22968 = 22977.
    QCOMPARE(debug[0].size(), 9 + 7656 * 3);
    QCOMPARE(debug.mid(1, 2), (QStringList{"@0008 verified: 7656 byte(s) as written", "@0000 verified: 1 byte(s) as written"}));
    QVERIFY(debug[3].startsWith(QStringLiteral("@1E00 := ")));
    QCOMPARE(debug[4], QStringLiteral("@1E00 verified: 512 byte(s) as written"));
}

TOOLKIT_TEST_MAIN(TestDump)
#include "tst_dump.moc"

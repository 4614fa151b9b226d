// SPDX-License-Identifier: MIT
#include "devicedata.h"
#include "texttools.h"

#include <QTest>

#include <vector>

// Table-driven checks of helpers that turn bytes, a mode value and a 64-bit serial number into
// text, and a product id into a channel count. A slot with a _data twin runs once for each row the
// twin adds, and QFETCH finds a column by its name and type, so the two must agree. No state
// passes from one row to the next.
class TestTextTools : public QObject
{
    Q_OBJECT
private slots:
    void hexDigitUsesLowNibble();
    void bytesToHex_data();
    void bytesToHex();
    void modeText_data();
    void modeText();
    void serialNumber_data();
    void serialNumber();
    void dacChannels_data();
    void dacChannels();
};

void TestTextTools::hexDigitUsesLowNibble()
{
    QCOMPARE(HexDigit(0x00), '0');
    QCOMPARE(HexDigit(0x09), '9');
    QCOMPARE(HexDigit(0x0A), 'A');
    // The high nibble must be dropped, so a caller may pass a whole byte unmasked: 0x3C gives 'C',
    // not '3'.
    QCOMPARE(HexDigit(0xFF), 'F');
    QCOMPARE(HexDigit(0x3C), 'C');
}

void TestTextTools::bytesToHex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << "";
    // The explicit length matters: without it the data would end at the leading zero byte. A space
    // follows the last byte too, so three bytes give nine characters.
    QTest::newRow("three bytes") << QByteArray("\x00\x1F\xA0", 3) << "00 1F A0 ";
    QTest::newRow("extremes") << QByteArray("\xFF\x01", 2) << "FF 01 ";
}

void TestTextTools::bytesToHex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    QCOMPARE(BytesToHex(data), text);
    // 8192 bytes at three characters each make 24576.
    QCOMPARE(BytesToHex(std::vector<uint8_t>(8192, 0)).size(), 24576);
}

void TestTextTools::modeText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("C0") << 0xC0 << "C0 (plain)";
    QTest::newRow("C2") << 0xC2 << "C2 (firmware)";
    QTest::newRow("00") << 0x00 << "00 (erased)";
    QTest::newRow("5A") << 0x5A << "5A (\?\?\?)";
    QTest::newRow("0F keeps its zero") << 0x0F << "0F (\?\?\?)";
    QTest::newRow("FF") << 0xFF << "FF (\?\?\?)";
}

void TestTextTools::modeText()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QCOMPARE(EEPROMModeText(uint8_t(mode)), text);
}

void TestTextTools::serialNumber_data()
{
    QTest::addColumn<qulonglong>("serial");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0ull << "0000-0000-0000-0000";
    QTest::newRow("digits in order") << 0x0123456789ABCDEFull << "0123-4567-89AB-CDEF";
    QTest::newRow("all bits") << ~0ull << "FFFF-FFFF-FFFF-FFFF";
}

void TestTextTools::serialNumber()
{
    QFETCH(qulonglong, serial);
    QFETCH(QString, text);
    QCOMPARE(FormatSerialNumber(serial), text);
}

void TestTextTools::dacChannels_data()
{
    QTest::addColumn<uint>("productId");
    QTest::addColumn<int>("channels");
    for (uint id : {0x8060u, 0x8070u, 0x8071u, 0x8078u, 0x8079u})
        QTest::addRow("%x", id) << id << 16;
    for (uint id : {0x8072u, 0x8073u, 0x807Au, 0x807Bu})
        QTest::addRow("%x", id) << id << 12;
    for (uint id : {0x8074u, 0x8075u, 0x807Cu, 0x807Du})
        QTest::addRow("%x", id) << id << 8;
    for (uint id : {0x8076u, 0x8077u, 0x807Eu, 0x807Fu})
        QTest::addRow("%x", id) << id << 4;
    // Neighbours of known ids must give 0 as well: 0x8061 follows 0x8060, and 0x8080 follows
    // 0x807F.
    for (uint id : {0x0u, 0x8061u, 0x8080u, 0x1234u})
        QTest::addRow("%x", id) << id << 0;
}

void TestTextTools::dacChannels()
{
    QFETCH(uint, productId);
    QFETCH(int, channels);
    QCOMPARE(DACChannelsForProduct(productId), channels);
}

QTEST_APPLESS_MAIN(TestTextTools)
#include "tst_texttools.moc"

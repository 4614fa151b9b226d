// SPDX-License-Identifier: MIT
#include "library.h"
#include "qixusb.h"
#include "qixusb_sim.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fstream>

using namespace qixusb_sim;

namespace {
uint32_t ResolveError(uint32_t *index)
{
    errno = 0;
    *index = ResolveDeviceIndex(QIXUSB_SINGLE_DEVICE);
    return uint32_t(errno);
}

uint32_t Read(uint16_t address, uint32_t *count, uint8_t *buffer)
{
    return GenericVendorRead(0, QIXUSB_EEPROM_REQUEST, address, 0, count, buffer);
}
} // namespace

class TestQixusb : public QObject
{
    Q_OBJECT
private slots:
    void scenarioParsing_data();
    void scenarioParsing();
    void resolveSingleDevice_data();
    void resolveSingleDevice();
    void rediscoveryAfterPlugIn();
    void defaultDevice();
    void freshImageModes_data();
    void freshImageModes();
    void eepromRequestRange_data();
    void eepromRequestRange();
    void eepromFilePersists();
    void wrongSizedEepromFileMeansNoDevice();
    void readFaults();
    void unplugAfter();
    void reportedNameLength();
    void dacStore();
    void loadedByNameWithCloseEntryPoint();
};

void TestQixusb::scenarioParsing_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("hex and decimal") << "devices=1; pid=0x8072;serial=12345;mode=0xC0" << true;
    QTest::newRow("trailing separator") << "devices=2;" << true;
    QTest::newRow("negative name length") << "namelen=-1" << true;
    QTest::newRow("unknown key") << "colour=red" << false;
    QTest::newRow("no equals") << "devices" << false;
    QTest::newRow("not a number") << "devices=one" << false;
    QTest::newRow("junk after number") << "pid=0x80zz" << false;
    QTest::newRow("mode too big") << "mode=256" << false;
    QTest::newRow("negative devices") << "devices=-1" << false;
    QTest::newRow("short read past EEPROM") << "shortread=9000" << false;
}

void TestQixusb::scenarioParsing()
{
    QFETCH(QString, scenario);
    QFETCH(bool, valid);
    std::string error;
    QCOMPARE(Configure(scenario.toStdString(), &error), valid);
    QCOMPARE(error.empty(), valid);
    if (!valid) { // nothing may be erased by mistake: no device at all
        uint32_t index = 0;
        QCOMPARE(ResolveError(&index), 2u);
        QCOMPARE(index, QIXUSB_NO_DEVICE);
    }
}

void TestQixusb::resolveSingleDevice_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<uint>("error");
    QTest::newRow("one") << "devices=1" << 0u;
    QTest::newRow("none") << "devices=0" << 2u;
    QTest::newRow("two") << "devices=2" << 52u;
    QTest::newRow("fault") << "fault=31" << 31u;
}

void TestQixusb::resolveSingleDevice()
{
    QFETCH(QString, scenario);
    QFETCH(uint, error);
    QVERIFY(Configure(scenario.toStdString()));
    uint32_t index = 0;
    const uint32_t code = ResolveError(&index);
    if (error == 0) {
        QCOMPARE(index, 0u);
    } else {
        QCOMPARE(index, QIXUSB_NO_DEVICE);
        QCOMPARE(code, error);
    }
}

void TestQixusb::rediscoveryAfterPlugIn()
{
    QVERIFY(Configure("devices=0"));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 2u);
    SetConnected(1);
    QCOMPARE(ResolveError(&index), 2u); // not before the library enumerates again
    QCOMPARE(GetDevices(), 0u);
    QCOMPARE(ResolveError(&index), 0u);
    QCOMPARE(QIXUSB_CloseDevice(0), 0u);
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 1167u); // a closed index is forgotten
}

void TestQixusb::defaultDevice()
{
    QVERIFY(Configure(""));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 0u);
    uint32_t pid = 0;
    uint32_t length = QIXUSB_NAME_BUFFER;
    char name[QIXUSB_NAME_BUFFER] = {};
    QCOMPARE(QueryDeviceInfo(index, &pid, &length, name, nullptr, nullptr), 0u);
    QCOMPARE(pid, 0x807Fu);
    QCOMPARE(QByteArray(name, int(length)), QByteArray("USB-DA12-4A"));
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(index, &serial), 0u);
    QVERIFY(serial != 0);
    QCOMPARE(Calls().size(), size_t(3));
    QCOMPARE(Calls()[1].name, std::string("QueryDeviceInfo"));
}

void TestQixusb::freshImageModes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("firmware");
    QTest::newRow("firmware") << "mode=0xC2" << 0xC2 << true;
    QTest::newRow("identity only") << "mode=0xC0" << 0xC0 << false;
}

void TestQixusb::freshImageModes()
{
    QFETCH(QString, scenario);
    QFETCH(int, mode);
    QFETCH(bool, firmware);
    QVERIFY(Configure(scenario.toStdString()));
    const std::vector<uint8_t> eeprom = Eeprom();
    QCOMPARE(eeprom.size(), size_t(8192));
    QCOMPARE(int(eeprom[0]), mode);
    // The first load record follows the 8-byte header: length 1000 at address 0.
    const bool records = eeprom[8] == 0x03 && eeprom[9] == 0xE8 && eeprom[10] == 0 && eeprom[11] == 0;
    QCOMPARE(records, firmware);
    QCOMPARE(std::count(eeprom.begin() + 7680, eeprom.end(), 0xFF), 0); // user area filled
}

void TestQixusb::eepromRequestRange_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("address");
    QTest::addColumn<uint>("count");
    QTest::addColumn<uint>("result");
    QTest::newRow("whole EEPROM") << 0xA2 << 0 << 8192u << 0u;
    QTest::newRow("last byte") << 0xA2 << 8191 << 1u << 0u;
    QTest::newRow("past the end") << 0xA2 << 8191 << 2u << 87u;
    QTest::newRow("other request") << 0xA3 << 0 << 1u << 87u;
}

void TestQixusb::eepromRequestRange()
{
    QFETCH(int, request);
    QFETCH(int, address);
    QFETCH(uint, count);
    QFETCH(uint, result);
    QVERIFY(Configure(""));
    std::vector<uint8_t> buffer(8192, 0x55);
    uint32_t size = count;
    QCOMPARE(GenericVendorRead(0, uint8_t(request), uint16_t(address), 0, &size, buffer.data()), result);
    QCOMPARE(GenericVendorWrite(0, uint8_t(request), uint16_t(address), 0, count, buffer.data()), result);
}

void TestQixusb::eepromFilePersists()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("eeprom.bin")).toStdString();
    const std::string scenario = "eeprom=" + path + ";mode=0xC0";
    QVERIFY(Configure(scenario)); // created from a fresh image
    QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 8192);
    const uint8_t zeros[8] = {};
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 8, zeros), 0u);
    QVERIFY(Configure(scenario)); // as at the next start
    uint8_t mode = 0xFF;
    uint32_t count = 1;
    QCOMPARE(Read(0, &count, &mode), 0u);
    QCOMPARE(mode, uint8_t(0));
}

void TestQixusb::wrongSizedEepromFileMeansNoDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.bin"));
    std::ofstream(path.toStdString()) << "too short";
    std::string error;
    QVERIFY(!Configure("eeprom=" + path.toStdString(), &error));
    QVERIFY(error.find("not 8192") != std::string::npos);
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 2u);
}

void TestQixusb::readFaults()
{
    uint8_t buffer[8192];
    uint32_t count = 8192;
    QVERIFY(Configure("readerror=0x3E3"));
    QCOMPARE(Read(0, &count, buffer), 0x3E3u);
    QVERIFY(Configure("shortread=100"));
    count = 8192;
    QCOMPARE(Read(0, &count, buffer), 0u);
    QCOMPARE(count, 100u);
}

void TestQixusb::unplugAfter()
{
    QVERIFY(Configure("unplugafter=2"));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 0u);
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(index, &serial), 0u);
    QCOMPARE(GetDeviceSerialNumber(index, &serial), 1167u);
    QCOMPARE(QIXUSB_FlashEraseSector(index, 0), 1167u);
    QCOMPARE(ResolveError(&index), 2u);
}

void TestQixusb::reportedNameLength()
{
    QVERIFY(Configure("namelen=300"));
    uint32_t pid = 0;
    uint32_t length = QIXUSB_NAME_BUFFER;
    char name[QIXUSB_NAME_BUFFER];
    QCOMPARE(QueryDeviceInfo(0, &pid, &length, name, nullptr, nullptr), 0u);
    QCOMPARE(length, 300u);
}

void TestQixusb::dacStore()
{
    QVERIFY(Configure(""));
    QCOMPARE(QIXUSB_FlashEraseSector(0, 31), 0u);
    QCOMPARE(QIXUSB_FlashEraseSector(0, 32), 87u);
    QCOMPARE(DACSetChannelCal(0, 3, "1TO1"), 0u);
    QCOMPARE(DACSetChannelCal(0, 16, "1TO1"), 87u);
    QCOMPARE(SectorErases()[31], 1);
    QCOMPARE(ChannelTables()[3], std::string("1TO1"));
    QCOMPARE(ChannelTables()[2], std::string());
}

void TestQixusb::loadedByNameWithCloseEntryPoint()
{
    HMODULE library = LoadLibrary(QStringLiteral("QIXUSB.dll"));
    QVERIFY2(library, "libqixusb.so not found by name");
    void *close = GetProcAddress(library, "QIXUSB_CloseDevice");
    QCOMPARE(close, reinterpret_cast<void *>(&QIXUSB_CloseDevice));
    QCOMPARE(GetProcAddress(library, "NoSuchEntryPoint"), nullptr);
    FreeLibrary(library);
}

QTEST_APPLESS_MAIN(TestQixusb)
#include "tst_qixusb.moc"

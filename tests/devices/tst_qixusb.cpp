// SPDX-License-Identifier: MIT
#include "library.h"
#include "normaluser.h"
#include "qixusb.h"
#include "qixusb_sim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qixusb_sim;

namespace {
// The user and group "nobody", who owns none of the test's files.
constexpr uid_t kNobody = 65534;

// ResolveDeviceIndex returns an index, not an error code, so the reason for a failure comes
// through errno. This helper hands the index back through the pointer and returns errno.
uint32_t ResolveError(uint32_t *index)
{
    // Cleared first, so that a value left by an earlier call is not taken for this one's error.
    errno = 0;
    *index = ResolveDeviceIndex(QIXUSB_SINGLE_DEVICE);
    return uint32_t(errno);
}

// Reads from device 0 with the EEPROM request. count works both ways: it holds the bytes wanted on
// entry and the bytes delivered on return, so a test that reads again sets it anew.
uint32_t Read(uint16_t address, uint32_t *count, uint8_t *buffer)
{
    return GenericVendorRead(0, QIXUSB_EEPROM_REQUEST, address, 0, count, buffer);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that compare
// a path before and after an action rely on this: a path that led nowhere must still lead nowhere.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a second program on the same scenario sees: tst_qixusb_env reads
// QIXUSB_SIM at its first call and compares the discovery result.
struct SecondProcess
{
    // Stays -1 when the program did not end in time or crashed, so neither can pass for the 0 that
    // the tests expect.
    int exitCode = -1;
    QString errors;
};

// Runs the probe program with the scenario in its environment and waits for it to end. A separate
// process is needed because the simulation in this one already has its own scenario, and because
// the lock on an image is to be tested between processes.
SecondProcess RunSecondProcess(const QString &scenario, uint expectedError)
{
    QProcess process;
    // Starts from this process's environment and adds to it, so that settings such as library
    // search paths still reach the probe.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QIXUSB_SIM"), scenario);
    environment.insert(QStringLiteral("EXPECTED_ERROR"), QString::number(expectedError));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QIXUSB_ENV_PROBE), {});
    // Waits at most 20 seconds. On a timeout the default result goes back, and the QProcess
    // destructor kills the program.
    if (!process.waitForFinished(20000))
        return {};
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}
} // namespace

// Tests the simulated QIXUSB library through its entry points and the controls in qixusb_sim. The
// simulation is one state for the whole process, so a test that uses the device first calls
// Configure with its own scenario and does not depend on the test before it. Qt Test runs a
// function once for each row of its _data partner. Image files live in temporary folders, and
// Configure("") makes the simulation let go of an image before the test changes it from outside.
class TestQixusb : public QObject
{
    Q_OBJECT
private slots:
    // The call log is kept from the start because defaultDevice counts the calls in it.
    // callLogOnlyWhenAsked switches it off for a while and on again.
    void initTestCase() { KeepCalls(true); }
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
    void numbersAreDecimalOrHex_data();
    void numbersAreDecimalOrHex();
    void eepromFilePersists();
    void imageFileRefusals_data();
    void imageFileRefusals();
    void imageBehindALinkStaysALink();
    void readOnlyImageIsNeverRewritten_data();
    void readOnlyImageIsNeverRewritten();
    void saveKeepsOwnerAndDropsSpecialBits_data();
    void saveKeepsOwnerAndDropsSpecialBits();
    void saveRefusedWhenOwnerCannotBeKept();
    void saveStaysInTheOpenedPlace_data();
    void saveStaysInTheOpenedPlace();
    void onlyOwnLeftoversAreRemovedOnOpen_data();
    void onlyOwnLeftoversAreRemovedOnOpen();
    void retryReopensTheImage();
    void simulationEntryPointTellsTheRefusal();
    void failedSaveChangesNothing();
    void secondProcessIsRefused();
    void refusalReasonsAreInReadme_data();
    void refusalReasonsAreInReadme();
    void noExceptionLeavesAnEntryPoint_data();
    void noExceptionLeavesAnEntryPoint();
    void serialNumberComesFromTheEeprom();
    void callLogOnlyWhenAsked();
    void readFaults();
    void unplugAfter();
    void appearAfterRetries();
    void reportedNameLength();
    void dacStore();
    void busyAfterCalibrationTable();
    void argumentsAreNotTruncated_data();
    void argumentsAreNotTruncated();
    void writeProtectKeepsBytes();
    void loadedByNameWithCloseEntryPoint();
};

// Valid rows cover the empty scenario, blanks after a semicolon, a trailing semicolon and both
// number forms. The others each break one rule, such as mode=256, which does not fit a byte, or
// shortread=9000, which is more than the 8192 bytes of the EEPROM.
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
    QTest::newRow("hex prefix alone") << "pid=0x" << false;
    QTest::newRow("plus sign") << "devices=+1" << false;
    // With C's octal rule "08" would be an error, since 8 is no octal digit. Here it is plain
    // decimal 8.
    QTest::newRow("octal digits are decimal") << "devices=08" << true;
    QTest::newRow("write protect is 0 or 1") << "writeprotect=2" << false;
}

void TestQixusb::scenarioParsing()
{
    QFETCH(QString, scenario);
    QFETCH(bool, valid);
    std::string error;
    QCOMPARE(Configure(scenario.toStdString(), &error), valid);
    // The error text has to agree with the result: empty after success, filled after a refusal.
    QCOMPARE(error.empty(), valid);
    if (!valid) { // nothing may be erased by mistake: no device at all
        uint32_t index = 0;
        QCOMPARE(ResolveError(&index), 2u);
        QCOMPARE(index, QIXUSB_NO_DEVICE);
    }
}

// One connected device resolves to an index. None gives 2, two give 52 because a single device was
// asked for, and fault=31 hands its own number through as the error.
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
        // On failure the index must be the "no device" value, so that a caller who ignores errno
        // still does not reach device 0.
        QCOMPARE(index, QIXUSB_NO_DEVICE);
        QCOMPARE(code, error);
    }
}

// Discovery works on the list made at the last enumeration. Plugging in changes nothing until
// GetDevices makes a new list, and closing a device takes its index out of use.
void TestQixusb::rediscoveryAfterPlugIn()
{
    QVERIFY(Configure("devices=0"));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 2u);
    // Connects a device behind the library's back, as a user plugging one in would.
    SetConnected(1);
    QCOMPARE(ResolveError(&index), 2u); // not before the library enumerates again
    QCOMPARE(GetDevices(), 0u);
    QCOMPARE(ResolveError(&index), 0u);
    QCOMPARE(QIXUSB_CloseDevice(0), 0u);
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 1167u); // a closed index is forgotten
}

// Pins down what an empty scenario stands for: one device with this product ID and name and a
// serial number other than zero.
void TestQixusb::defaultDevice()
{
    QVERIFY(Configure(""));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 0u);
    uint32_t pid = 0;
    // Goes in as the size of the name buffer and comes back as the length of the name, which the
    // comparison below uses to cut the array.
    uint32_t length = QIXUSB_NAME_BUFFER;
    char name[QIXUSB_NAME_BUFFER] = {};
    QCOMPARE(QueryDeviceInfo(index, &pid, &length, name, nullptr, nullptr), 0u);
    QCOMPARE(pid, 0x807Fu);
    QCOMPARE(QByteArray(name, int(length)), QByteArray("USB-DA12-4A"));
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(index, &serial), 0u);
    QVERIFY(serial != 0);
    // Three library calls were made since Configure, so the log holds three entries: resolve,
    // query and serial number. Entry 1 is therefore the query.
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

// A fresh image starts with the mode byte from the scenario. Mode 0xC2 also brings load records
// after the header, while 0xC0 leaves them out.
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
    // The user area is the last 512 bytes, from 7680 (0x1E00) to 8191. With no 0xFF byte in it, a
    // test that erases or zeroes the area can see the difference.
    QCOMPARE(std::count(eeprom.begin() + 7680, eeprom.end(), 0xFF), 0); // user area filled
}

// A request is in range when address plus count is at most 8192. 8191 + 1 just fits and 8191 + 2 =
// 8193 does not. Any part outside refuses the whole request with 87.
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
    // The read gets a copy of the count because it may change it. The write below still needs the
    // row's own value.
    uint32_t size = count;
    QCOMPARE(GenericVendorRead(0, uint8_t(request), uint16_t(address), 0, &size, buffer.data()), result);
    // Reading and writing have to follow the same limits, so both are held to the one expected
    // result.
    QCOMPARE(GenericVendorWrite(0, uint8_t(request), uint16_t(address), 0, count, buffer.data()), result);
}

// Shows that the image file, and not the scenario's mode, decides the content once the file
// exists. The fresh image begins with 0xC0, the write makes that byte 0, and configuring the same
// scenario again must give 0 and not 0xC0.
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
    // Starts at 0xFF, which is neither the fresh 0xC0 nor the expected 0, so a read that stored
    // nothing would show.
    uint8_t mode = 0xFF;
    uint32_t count = 1;
    QCOMPARE(Read(0, &count, &mode), 0u);
    QCOMPARE(mode, uint8_t(0));
}

// A number is hexadecimal only with 0x or 0X in front. "010" is therefore 10, not the 8 that C's
// octal rule gives, and "0X10" is 16.
void TestQixusb::numbersAreDecimalOrHex_data()
{
    QTest::addColumn<QString>("pid");
    QTest::addColumn<uint>("value");
    QTest::newRow("decimal") << "32895" << 32895u;
    QTest::newRow("leading zero is no octal") << "010" << 10u;
    QTest::newRow("hex") << "0x807f" << 0x807Fu;
    QTest::newRow("upper-case prefix") << "0X10" << 16u;
}

void TestQixusb::numbersAreDecimalOrHex()
{
    QFETCH(QString, pid);
    QFETCH(uint, value);
    // The serial number takes the leading-zero form in every row, which shows that the rule holds
    // for more keys than pid.
    QVERIFY(Configure("pid=" + pid.toStdString() + ";serial=010"));
    uint32_t product = 0;
    QCOMPARE(QueryDeviceInfo(0, &product, nullptr, nullptr, nullptr, nullptr), 0u);
    QCOMPARE(product, value);
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 0u);
    QCOMPARE(serial, uint64_t(10));
}

void TestQixusb::imageFileRefusals_data()
{
    // How the path is made ready, and the reason given; nothing there may change.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each kind names a way to prepare the path in the test below. A kind that begins with a slash
    // is itself the path.
    QTest::newRow("folder") << "folder" << "is not a regular file";
    QTest::newRow("FIFO") << "fifo" << "is not a regular file"; // would block a plain open
    QTest::newRow("endless device") << "/dev/zero" << "is not a regular file";
    QTest::newRow("too short") << "short" << "holds 9 bytes, not 8192";
    QTest::newRow("too long") << "long" << "holds 8193 bytes, not 8192";
    QTest::newRow("under a plain file") << "under file" << "cannot open EEPROM image";
    QTest::newRow("dangling link") << "dangling" << "cannot open EEPROM image";
    QTest::newRow("missing folder") << "missing folder" << "cannot create EEPROM image";
    // A save would give one name a new file and leave the other the old bytes.
    QTest::newRow("hard link") << "hard link" << "has 2 hard links; a save would split them";
    // Mode 0 does not stop the superuser from reading, so under that user the image would open and
    // the expected refusal would not come.
    if (geteuid() != 0) // the superuser reads any file
        QTest::newRow("unreadable") << "unreadable" << "cannot open EEPROM image";
}

// Prepares one kind of unusable path, tries to configure it, and checks three things: the reason
// is told, no device appears, and the folder looks as it did before.
void TestQixusb::imageFileRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("image"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("image")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    } else if (kind.startsWith(QLatin1Char('/'))) {
        path = kind;
    } else if (kind == QLatin1String("short")) {
        // These are 9 characters, the size that the expected reason names.
        std::ofstream(path.toStdString()) << "too short";
    } else if (kind == QLatin1String("long")) {
        std::ofstream(path.toStdString()) << std::string(8193, 'x');
    } else if (kind == QLatin1String("under file")) {
        std::ofstream(path.toStdString()) << "a file";
        // The parent of this path is a plain file, so the path cannot be opened and nothing can be
        // created there either.
        path += QStringLiteral("/eeprom.bin");
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    } else if (kind == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("no/such/folder/eeprom.bin"));
    } else if (kind == QLatin1String("hard link")) {
        std::ofstream(path.toStdString()) << std::string(8192, 'x');
        // The file has the right size, so the second name is the only ground for refusing it.
        QCOMPARE(link(path.toLocal8Bit().constData(), dir.filePath(QStringLiteral("other")).toLocal8Bit().constData()),
                 0);
    } else if (kind == QLatin1String("unreadable")) {
        std::ofstream(path.toStdString()) << std::string(8192, 'x');
        QVERIFY(chmod(path.toLocal8Bit().constData(), 0) == 0);
    }
    // Hidden is included to catch temporary files, which begin with a dot. System is needed for
    // the FIFO and for the dangling link, which QDir leaves out otherwise.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // Only a plain file is read for comparison. Reading /dev/zero would never end, and opening the
    // FIFO would wait for a writer.
    const bool plainFile = QFileInfo(path).isFile() && !QFileInfo(path).isSymLink();
    const QByteArray content = plainFile ? FileBytes(path) : QByteArray();
    std::string error;
    QVERIFY(!Configure("eeprom=" + path.toStdString(), &error));
    QVERIFY2(error.find(reason.toStdString()) != std::string::npos, error.c_str());
    // The reason has to stay on one line, since it is also given on standard error and matched as
    // one row of the README's table.
    QVERIFY2(error.find('\n') == std::string::npos, error.c_str());
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 2u); // no device
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    if (plainFile)
        QCOMPARE(FileBytes(path), content);
}

// A save puts a new file in the image's place. Done at the link's own name, that would turn the
// link into a plain file and leave the target with the old bytes, so the save has to work where
// the link leads.
void TestQixusb::imageBehindALinkStaysALink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    const QString link = dir.filePath(QStringLiteral("link.bin"));
    QVERIFY(Configure("eeprom=" + target.toStdString()));
    QVERIFY(Configure("eeprom=" + link.toStdString() + "x")); // another file: lets the target go
    QVERIFY(QFile::link(target, link));
    QVERIFY(Configure("eeprom=" + link.toStdString()));
    const uint8_t zero = 0;
    // Byte 0 becomes zero. In a fresh image it holds the mode, so the file shows whether the save
    // reached the target.
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 0u);
    QVERIFY(QFileInfo(link).isSymLink()); // the save replaced the file the link names
    QCOMPARE(FileBytes(target).at(0), '\0');
}

void TestQixusb::readOnlyImageIsNeverRewritten_data()
{
    // Whether the image is opened by another user than its owner; as the
    // superuser, "this user" may write any file and must still not.
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("this user") << false;
    QTest::newRow("another user") << true;
}

// A file without write permission can still be replaced by one who may write its folder, so the
// folder's permission alone must not decide. The write has to fail with 19 and leave memory, file,
// mode and folder unchanged.
void TestQixusb::readOnlyImageIsNeverRewritten()
{
    QFETCH(bool, otherUser);
    QTemporaryDir dir; // a folder that may be written, holding a file that may not
    QVERIFY(NormalUser::Share(dir.path()));
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    const std::string scenario = "eeprom=" + path.toStdString();
    QVERIFY(Configure(scenario));
    QVERIFY(Configure("")); // lets it go
    QCOMPARE(chmod(path.toLocal8Bit().constData(), 0444), 0);
    const QByteArray file = FileBytes(path);
    {
        // Holds the other user only inside this block: the optional is destroyed at the closing
        // brace, before the write below. In the "this user" row it stays empty.
        std::optional<NormalUser> user;
        if (otherUser) {
            user.emplace();
            // Only where the superuser cannot become another user, as in a user
            // namespace that maps no one else (the run without /proc).
            if (!user->Active())
                QSKIP("no other user can be taken here");
        }
        QVERIFY(Configure(scenario)); // read as any image is
    }
    const std::vector<uint8_t> before = Eeprom();
    const std::vector<uint8_t> zeros(512, 0);
    errno = 0;
    // 0x1E00 is the start of the 512-byte user area. The error is 19 here, while a save that was
    // tried and failed gives 29, so a caller can tell the two apart.
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0x1E00, 0, 512, zeros.data()), 19u); // write protected
    QCOMPARE(errno, 19);
    QCOMPARE(Eeprom(), before);
    QCOMPARE(FileBytes(path), file);
    struct stat status;
    QCOMPARE(stat(path.toLocal8Bit().constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
    // A single entry, hidden ones included, shows that the refused write left no temporary file
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"eeprom.bin"});
}

// The modes are octal, and the first digit carries the special bits. Saving keeps the lower three
// digits, so 04755 becomes 0755 and 01666 becomes 0666. The last two rows have no special bits and
// must come through unchanged.
void TestQixusb::saveKeepsOwnerAndDropsSpecialBits_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<uint>("saved");
    QTest::newRow("set-user-ID program") << 04755u << 0755u;
    QTest::newRow("set-group-ID") << 02664u << 0664u;
    QTest::newRow("sticky") << 01666u << 0666u;
    QTest::newRow("private") << 0600u << 0600u;
    QTest::newRow("plain") << 0644u << 0644u;
}

void TestQixusb::saveKeepsOwnerAndDropsSpecialBits()
{
    // A user's own image, saved by the superuser where the tests run as one
    // (an erase under sudo): the file stays the user's, and a program the
    // user planted as an image never becomes a set-user-ID one.
    QFETCH(uint, mode);
    QFETCH(uint, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    const QByteArray name = path.toLocal8Bit();
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    // Lets go of the image, so that its owner and mode are changed while no scenario has it open,
    // and the next Configure finds them as they are.
    QVERIFY(Configure(""));
    // Given to another user where one exists (not in a user namespace that
    // maps no one else); either way its owner must stay.
    if (geteuid() == 0 && chown(name.constData(), kNobody, kNobody) != 0)
        qInfo("no other owner can be given here; the image stays this user's");
    // The mode is set after the owner because chown clears the set-user-ID bit on Linux. In the
    // other order the first row would have nothing left to test.
    QCOMPARE(chmod(name.constData(), mode_t(mode)), 0);
    struct stat before;
    QCOMPARE(stat(name.constData(), &before), 0);
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    const uint8_t zero = 0;
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 0u);
    struct stat after;
    QCOMPARE(stat(name.constData(), &after), 0);
    // The new file is made while the old one still exists, so the two cannot share an inode
    // number. An equal number would mean that the bytes were written in place.
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written in place
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(uint(after.st_mode & 07777), saved);
    QCOMPARE(FileBytes(path).at(0), '\0');
}

// Replacing a file makes the new one belong to whoever saves, and an ordinary user cannot give it
// back to the superuser. The write must fail with 29 and leave content, owner and folder as they
// were.
void TestQixusb::saveRefusedWhenOwnerCannotBeKept()
{
    // Another user may write the superuser's image, in a folder open to all:
    // a save by that user would hand the file over, so it is refused.
    if (geteuid() != 0)
        QSKIP("needs the superuser, to make an image that another user may write");
    QTemporaryDir dir;
    QVERIFY(NormalUser::Share(dir.path()));
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    QVERIFY(Configure(""));
    QCOMPARE(chmod(path.toLocal8Bit().constData(), 0666), 0);
    const QByteArray file = FileBytes(path);
    // Declared after dir and so destroyed before it: the temporary folder is removed once this
    // object is gone.
    NormalUser user;
    if (!user.Active())
        QSKIP("no other user can be taken here");
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    const uint8_t zero = 0;
    errno = 0;
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 29u);
    QCOMPARE(FileBytes(path), file);
    QCOMPARE(QFileInfo(path).ownerId(), 0u);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"eeprom.bin"});
    QVERIFY(Configure(""));
}

void TestQixusb::saveStaysInTheOpenedPlace_data()
{
    // What happens to the image's folder or name while a program has it open.
    QTest::addColumn<QString>("change");
    QTest::newRow("folder swapped for a link") << "swap";
    QTest::newRow("folder renamed") << "rename folder";
    QTest::newRow("image renamed") << "rename image";
    QTest::newRow("image replaced") << "replace image";
}

// The image belongs to the place where it was opened. When its folder or name has changed since,
// the path may lead to something else, so a save is refused with 29 and touches neither the old
// file nor whatever the path reaches now.
void TestQixusb::saveStaysInTheOpenedPlace()
{
    QFETCH(QString, change);
    QTemporaryDir top;
    QDir root(top.path());
    QVERIFY(root.mkdir(QStringLiteral("d")));
    QVERIFY(root.mkdir(QStringLiteral("elsewhere"))); // where a swapped link would lead
    const QString path = root.filePath(QStringLiteral("d/eeprom.bin"));
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    const std::vector<uint8_t> before = Eeprom();
    const QByteArray file = FileBytes(path);
    if (change == QLatin1String("swap")) {
        QVERIFY(root.rename(QStringLiteral("d"), QStringLiteral("d.old")));
        // The image's path now leads into "elsewhere", where a save that follows the path again
        // would create a file.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("elsewhere")), root.filePath(QStringLiteral("d"))));
    } else if (change == QLatin1String("rename folder")) {
        QVERIFY(root.rename(QStringLiteral("d"), QStringLiteral("d.old")));
    } else if (change == QLatin1String("rename image")) {
        QVERIFY(root.rename(QStringLiteral("d/eeprom.bin"), QStringLiteral("d/moved.bin")));
    } else {
        QVERIFY(root.rename(QStringLiteral("d/eeprom.bin"), QStringLiteral("d/moved.bin")));
        // This file has the right size and only other content. A check of name and size would take
        // it for the opened image.
        std::ofstream(path.toStdString()) << std::string(8192, 'u');
    }
    const QStringList elsewhere = QDir(root.filePath(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Taken after the change. It is empty unless a new file was put at the path, and in that case
    // it holds the 8192 letters.
    const QByteArray now = FileBytes(path);
    const uint8_t zero = 0;
    errno = 0;
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 29u);
    QCOMPARE(errno, 29);
    // The image in memory must not run ahead of the file when the save is refused.
    QCOMPARE(Eeprom(), before);
    QCOMPARE(QDir(root.filePath(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), elsewhere);
    QCOMPARE(FileBytes(path), now); // whatever the path leads to now is left alone
    // The original file sits under one of these names, depending on the row. It must keep its old
    // bytes, because writing through the still open file would also be a save in the wrong place.
    for (const QString &old : {QStringLiteral("d.old/eeprom.bin"), QStringLiteral("d/moved.bin")})
        if (QFileInfo::exists(root.filePath(old)))
            QCOMPARE(FileBytes(root.filePath(old)), file);
    QVERIFY(Configure(""));
}

void TestQixusb::onlyOwnLeftoversAreRemovedOnOpen_data()
{
    // A file in the image's folder; only what a killed save of this user's
    // left, and no other process still writes, is a leftover.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    // The name to match is a dot, the image's own file name, a fixed middle part and twelve
    // lower-case hexadecimal digits. The rows below each change one of these parts or keep the
    // name and change what stands behind it.
    const QString own = QStringLiteral(".eeprom.bin.qixusb-unfinished-save-0123456789ab");
    QTest::newRow("a killed save's") << own << "file" << true;
    QTest::newRow("a user's backup") << ".eeprom.bin.backup" << "file" << false;
    QTest::newRow("six letters or digits") << ".eeprom.bin.Abc123" << "file" << false;
    QTest::newRow("upper-case digits") << ".eeprom.bin.qixusb-unfinished-save-0123456789AB" << "file" << false;
    QTest::newRow("one digit short") << ".eeprom.bin.qixusb-unfinished-save-0123456789a" << "file" << false;
    QTest::newRow("another image's") << ".other.bin.qixusb-unfinished-save-0123456789ab" << "file" << false;
    QTest::newRow("not hidden") << "eeprom.bin.qixusb-unfinished-save-0123456789ab" << "file" << false;
    QTest::newRow("still being written") << own << "locked" << false;
    QTest::newRow("another user's") << own << "other user" << false;
    QTest::newRow("a folder") << own << "folder" << false;
    QTest::newRow("a link") << own << "link" << false;
}

// Creates the image and lets it go, puts a candidate beside it, and opens the image again. Opening
// is the moment when leftovers are cleared, and the image itself has to survive it.
void TestQixusb::onlyOwnLeftoversAreRemovedOnOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    QVERIFY(Configure(""));
    const QString candidate = dir.filePath(name);
    // Declared outside the branches because closing the file would drop its lock. In the "locked"
    // row it has to stay open while Configure runs below.
    QFile writer(candidate);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(path, candidate));
    } else {
        std::ofstream(candidate.toStdString()) << std::string(100, 'x');
        if (kind == QLatin1String("locked")) {
            QVERIFY(writer.open(QIODevice::ReadWrite));
            // flock belongs to the open file and not to the process, so this lock also stands in
            // the way of the library in this same process.
            QCOMPARE(flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
        } else if (kind == QLatin1String("other user")
                   && (geteuid() != 0 || chown(candidate.toLocal8Bit().constData(), kNobody, kNobody) != 0)) {
            QSKIP("no other owner can be given here");
        }
    }
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    // QFileInfo::exists follows a link and says no when the target is gone, so the link itself is
    // asked about as well.
    QCOMPARE(QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(Configure(""));
}

// A refusal because the image is in use is not final. GetDevices tries the image again, and it
// returns 0 even when it finds no device, so success there does not mean that one is present.
void TestQixusb::retryReopensTheImage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    QVERIFY(Configure(""));
    // Another program holds the image: no device, and Retry finds none either.
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    // Plays the other program from inside this process. That works because two separate opens of
    // one file compete for a flock lock even within a process.
    QCOMPARE(flock(other.handle(), LOCK_EX | LOCK_NB), 0);
    QVERIFY(!Configure("eeprom=" + path.toStdString()));
    uint32_t index = 0;
    QCOMPARE(GetDevices(), 0u);
    QCOMPARE(ResolveError(&index), 2u);
    // Once it has let go, the next rediscovery opens the image.
    other.close();
    QCOMPARE(ResolveError(&index), 2u); // not before the library looks again
    QCOMPARE(GetDevices(), 0u);
    QCOMPARE(ResolveError(&index), 0u);
    const uint8_t zero = 0;
    // The image opened late has to be fully usable, so a write must succeed and reach the file.
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 0u);
    QCOMPARE(FileBytes(path).at(0), '\0');
}

// A program that loads the library by name can ask why no device is simulated. The entry point
// copies the reason into the buffer and returns its full length, or 0 when the scenario was
// accepted.
void TestQixusb::simulationEntryPointTellsTheRefusal()
{
    HMODULE library = LoadLibrary(QStringLiteral("QIXUSB.dll"));
    QVERIFY(library);
    const auto refusal = reinterpret_cast<QIXUSB_SimulationRefusalProc>(
        GetProcAddress(library, QIXUSB_SIMULATION_ENTRY_POINT));
    QVERIFY2(refusal, "the stand-in library must say that it simulates");
    char text[64];
    QVERIFY(Configure(""));
    QCOMPARE(refusal(text, sizeof text), 0u);
    QCOMPARE(QByteArray(text), QByteArray());

    std::string error;
    QVERIFY(!Configure("colour=red", &error));
    QCOMPARE(refusal(text, sizeof text), uint32_t(error.size()));
    QCOMPARE(QByteArray(text), QByteArray::fromStdString(error));
    char small[6];
    // Six bytes hold five characters and the ending zero. The return value is still the full
    // length, so a caller sees that the text was cut and how much room it needs.
    QCOMPARE(refusal(small, sizeof small), uint32_t(error.size())); // cut, and still terminated
    QCOMPARE(QByteArray(small), QByteArray::fromStdString(error.substr(0, 5)));
    // With no buffer at all the call only tells the length.
    QCOMPARE(refusal(nullptr, 0), uint32_t(error.size()));
    FreeLibrary(library);
}

// Makes a save fail part of the way through and checks that neither memory nor file has changed,
// that no temporary file stays, and that the same write works once there is room.
void TestQixusb::failedSaveChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    QVERIFY(Configure("eeprom=" + path.toStdString()));
    const std::vector<uint8_t> before = Eeprom();
    const QByteArray file = FileBytes(path);

    // A disk that fills up half way through the save.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    // Files may now grow to 4096 bytes, half of the 8192 that a save writes. Only the soft limit
    // is lowered, because an ordinary user could not raise the hard one again.
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write call fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<uint8_t> zeros(512, 0);
    errno = 0;
    const uint32_t result = GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0x1E00, 0, 512, zeros.data());
    // Copied at once, since the calls that restore the limit and the signal handler may change
    // errno.
    const int error = errno;
    // Limit and signal are put back before the results are compared. A failing QCOMPARE leaves the
    // function at once, and the tests after it would run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(result, 29u);
    QCOMPARE(error, 29);
    QCOMPARE(Eeprom(), before); // a dump in the same run shows what the file holds
    std::vector<uint8_t> read(512);
    uint32_t count = 512;
    QCOMPARE(Read(0x1E00, &count, read.data()), 0u);
    // The device's own answer is checked too, so a read after the failed write gives the old bytes
    // and not the zeros.
    QVERIFY(std::equal(read.begin(), read.end(), before.begin() + 0x1E00));
    QCOMPARE(FileBytes(path), file); // the previous image is whole
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"eeprom.bin"});

    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0x1E00, 0, 512, zeros.data()), 0u); // room again
    QCOMPARE(FileBytes(path).mid(0x1E00), QByteArray(512, '\0'));
}

// One process at a time may use an image. The probe exits with 0 when its discovery gives the
// expected error: 2 while this process holds the image, and 0 after it has let go.
void TestQixusb::secondProcessIsRefused()
{
    QTemporaryDir dir;
    const QString scenario = QStringLiteral("eeprom=") + dir.filePath(QStringLiteral("eeprom.bin"));
    QVERIFY(Configure(scenario.toStdString()));
    SecondProcess second = RunSecondProcess(scenario, 2);
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(second.errors.contains(QStringLiteral("is in use by another process; simulating no device")),
             qPrintable(second.errors));

    // Still refused once a save has put a new file in the image's place.
    const uint8_t zero = 0;
    // The save replaces the file, and a lock on the old file does not cover the new one. The image
    // has to be held across the change, or the second process could open it now.
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &zero), 0u);
    QCOMPARE(RunSecondProcess(scenario, 2).exitCode, 0);

    QVERIFY(Configure("")); // this program is done with it
    second = RunSecondProcess(scenario, 0);
    QCOMPARE(second.exitCode, 0);
    // With the image free, the probe must have nothing to complain about on standard error.
    QVERIFY(second.errors.isEmpty());
}

void TestQixusb::refusalReasonsAreInReadme_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("no equals") << "devices";
    QTest::newRow("unknown key") << "colour=red";
    QTest::newRow("bad value") << "pid=0x80zz";
    QTest::newRow("not a regular file") << "eeprom=/dev/zero";
    // The probe program is at hand as a regular file that exists and does not have an image's
    // size. In the next row it serves as a parent that is not a folder.
    QTest::newRow("wrong size") << "eeprom=" QIXUSB_ENV_PROBE;
    QTest::newRow("cannot open") << "eeprom=" QIXUSB_ENV_PROBE "/eeprom.bin";
    QTest::newRow("cannot create") << "eeprom=/no/such/folder/eeprom.bin";
}

// Keeps the README in step with the code: a reason that is reworded in the library without its
// table row fails here.
void TestQixusb::refusalReasonsAreInReadme()
{
    // Each reason given on standard error is one row of README's table of reasons.
    QFETCH(QString, scenario);
    std::string error;
    QVERIFY(!Configure(scenario.toStdString(), &error));
    QFile readme(QStringLiteral(README_PATH));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString reason = QString::fromStdString(error);
    // Takes the first cell of a table row when it is written between backquotes. MultilineOption
    // lets ^ match at each line and not only at the start of the file.
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"), QRegularExpression::MultilineOption);
    static const QRegularExpression placeholder(QStringLiteral("\\b(TEXT|KEY|VALUE|PATH|REASON|N)\\b"));
    bool listed = false;
    for (const QRegularExpressionMatch &match : row.globalMatch(QString::fromUtf8(readme.readAll()))) {
        // The cell is escaped first, so that brackets or dots in it match only themselves. The
        // placeholder words are plain letters, come through unchanged, and are then replaced by
        // ".+", which stands for at least one character.
        QString pattern = QRegularExpression::escape(match.captured(1));
        pattern.replace(placeholder, QStringLiteral(".+"));
        // Anchored at both ends, so that a row which matches only a part of the reason does not
        // count.
        listed = listed || QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(reason).hasMatch();
    }
    QVERIFY2(listed, qPrintable(reason));
}

// Makes two rows for each entry point, one for an ordinary exception and one for running out of
// memory, because the two are reported with different codes.
void TestQixusb::noExceptionLeavesAnEntryPoint_data()
{
    QTest::addColumn<QString>("entryPoint");
    QTest::addColumn<bool>("outOfMemory");
    for (const char *name : {"ResolveDeviceIndex", "QIXUSB_CloseDevice", "GetDevices", "QueryDeviceInfo",
                             "GetDeviceSerialNumber", "GenericVendorRead", "GenericVendorWrite",
                             "QIXUSB_FlashEraseSector", "DACSetChannelCal"}) {
        QTest::newRow(name) << name << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, out of memory").arg(name))) << name << true;
    }
}

// Callers load the library by name and cannot be expected to catch C++ exceptions. Whatever is
// thrown inside has to end as an error code: 8 for bad_alloc and 1359 for the runtime_error.
void TestQixusb::noExceptionLeavesAnEntryPoint()
{
    QFETCH(QString, entryPoint);
    QFETCH(bool, outOfMemory);
    QVERIFY(Configure(""));
    // The hook runs inside the library during each call and throws there. It captures the flag by
    // value and so needs nothing from this function.
    SetCallHook([outOfMemory](const Call &) {
        if (outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("inside the library");
    });
    const uint32_t code = outOfMemory ? 8 : 1359;
    uint32_t pid = 0;
    uint32_t size = 1;
    uint8_t byte = 0;
    uint64_t serial = 0;
    errno = 0;
    const QByteArray name = entryPoint.toLatin1();
    if (name == "ResolveDeviceIndex")
        QCOMPARE(ResolveDeviceIndex(QIXUSB_SINGLE_DEVICE), QIXUSB_NO_DEVICE);
    else if (name == "QIXUSB_CloseDevice")
        QCOMPARE(QIXUSB_CloseDevice(0), code);
    else if (name == "GetDevices")
        QCOMPARE(GetDevices(), code);
    else if (name == "QueryDeviceInfo")
        QCOMPARE(QueryDeviceInfo(0, &pid, nullptr, nullptr, nullptr, nullptr), code);
    else if (name == "GetDeviceSerialNumber")
        QCOMPARE(GetDeviceSerialNumber(0, &serial), code);
    else if (name == "GenericVendorRead")
        QCOMPARE(GenericVendorRead(0, QIXUSB_EEPROM_REQUEST, 0, 0, &size, &byte), code);
    else if (name == "GenericVendorWrite")
        QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &byte), code);
    else if (name == "QIXUSB_FlashEraseSector")
        QCOMPARE(QIXUSB_FlashEraseSector(0, 0), code);
    else
        QCOMPARE(DACSetChannelCal(0, 0, "1TO1"), code);
    // errno carries the code for all of them. For ResolveDeviceIndex it is the only place, because
    // its return value is an index.
    QCOMPARE(uint32_t(errno), code);
    SetCallHook(nullptr);
    // The hook throws before the call takes effect, so no erase is counted and no channel table is
    // stored.
    QCOMPARE(SectorErases()[0], 0);
    QCOMPARE(ChannelTables()[0], std::string());
}

// The scenario's serial number only fills the fresh image. After that the device reads it from the
// EEPROM, so a program that overwrites those bytes changes what the device reports.
void TestQixusb::serialNumberComesFromTheEeprom()
{
    QVERIFY(Configure("serial=0x0123456789ABCDEF"));
    uint64_t serial = 0;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 0u);
    QCOMPARE(serial, 0x0123456789ABCDEFull);
    const uint8_t stored[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}; // little-endian
    // The eight bytes at 0x1DF0 are stored lowest first, so 08 07 up to 01 reads back as
    // 0x0102030405060708.
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0x1DF0, 0, 8, stored), 0u);
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 0u);
    QCOMPARE(serial, 0x0102030405060708ull);
}

// With the log off, ten writes of 8192 bytes must leave nothing in it, so a long run does not
// collect its data in memory.
void TestQixusb::callLogOnlyWhenAsked()
{
    QVERIFY(Configure(""));
    KeepCalls(false);
    const std::vector<uint8_t> block(8192, 0);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 8192, block.data()), 0u);
    // The size is noted and the log switched on again before the comparison, because a failing
    // QCOMPARE would leave the log off for the tests that follow.
    const size_t kept = Calls().size();
    KeepCalls(true);
    QCOMPARE(kept, size_t(0));
    QCOMPARE(QIXUSB_FlashEraseSector(0, 0), 0u);
    QCOMPARE(Calls().size(), size_t(1));
}

// The two faults look different to a caller. readerror fails with the given code, while shortread
// succeeds and only the count tells that 100 bytes came instead of 8192.
void TestQixusb::readFaults()
{
    uint8_t buffer[8192];
    uint32_t count = 8192;
    QVERIFY(Configure("readerror=0x3E3"));
    QCOMPARE(Read(0, &count, buffer), 0x3E3u);
    QVERIFY(Configure("shortread=100"));
    // Set again because the failed read may have changed it.
    count = 8192;
    QCOMPARE(Read(0, &count, buffer), 0u);
    QCOMPARE(count, 100u);
}

// Two calls succeed, the resolve and the first serial number, and the device is gone from the
// third on. An index in hand then gives 1167, and a new search gives 2.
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

// Resolving does not count as a retry; GetDevices does. The device is still missing after the
// first of them and is there after the second.
void TestQixusb::appearAfterRetries()
{
    QVERIFY(Configure("appearafter=2"));
    uint32_t index = 0;
    QCOMPARE(ResolveError(&index), 2u);
    QCOMPARE(GetDevices(), 0u); // the first Retry
    QCOMPARE(ResolveError(&index), 2u);
    QCOMPARE(GetDevices(), 0u); // the second
    QCOMPARE(ResolveError(&index), 0u);
    QCOMPARE(index, 0u);
}

void TestQixusb::reportedNameLength()
{
    QVERIFY(Configure("namelen=300"));
    uint32_t pid = 0;
    uint32_t length = QIXUSB_NAME_BUFFER;
    char name[QIXUSB_NAME_BUFFER];
    QCOMPARE(QueryDeviceInfo(0, &pid, &length, name, nullptr, nullptr), 0u);
    // The length comes from the scenario, whatever buffer size was passed in. A caller has to
    // check it against the buffer before using it.
    QCOMPARE(length, 300u);
}

// Sectors run from 0 to 31, so 32 is refused, and so is channel 16. The table name must match
// "1TO1" exactly, including case. A refused call stores nothing, which is why channel 2 stays
// empty.
void TestQixusb::dacStore()
{
    QVERIFY(Configure(""));
    QCOMPARE(QIXUSB_FlashEraseSector(0, 31), 0u);
    QCOMPARE(QIXUSB_FlashEraseSector(0, 32), 87u);
    QCOMPARE(DACSetChannelCal(0, 16, "1TO1"), 87u);
    QCOMPARE(DACSetChannelCal(0, 2, "1to1"), 87u); // only the identity table is known
    QCOMPARE(DACSetChannelCal(0, 2, nullptr), 87u);
    QCOMPARE(DACSetChannelCal(0, 3, "1TO1"), 0u);
    QCOMPARE(SectorErases()[31], 1);
    QCOMPARE(ChannelTables()[3], std::string("1TO1"));
    QCOMPARE(ChannelTables()[2], std::string());
}

// Storing a calibration table keeps the device busy for 4000 ticks, and other calls are refused
// with 170 until then. A refused call must have no effect, so the erase count and the table of
// channel 1 are checked as well.
void TestQixusb::busyAfterCalibrationTable()
{
    QVERIFY(Configure(""));
    uint32_t now = 0xFFFFFF00u; // the busy time runs across the wrap of the count
    // The test moves the clock by hand, so no real waiting is needed and the last busy tick can be
    // hit exactly.
    SetTickSource([&now] { return now; });
    QCOMPARE(DACSetChannelCal(0, 0, "1TO1"), 0u);
    uint64_t serial = 0;
    uint8_t byte = 0;
    uint32_t count = 1;
    // Starting at 0xFFFFFF00, the count wraps after 256 ticks and stands at 3743. Only an unsigned
    // difference still gives 3999, one tick short of the end.
    now += 3999;
    errno = 0;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 170u);
    QCOMPARE(errno, 170);
    QCOMPARE(Read(0, &count, &byte), 170u);
    QCOMPARE(QIXUSB_FlashEraseSector(0, 8), 170u);
    QCOMPARE(DACSetChannelCal(0, 1, "1TO1"), 170u);
    QCOMPARE(SectorErases()[8], 0);
    QCOMPARE(ChannelTables()[1], std::string());
    now += 1;
    QCOMPARE(GetDeviceSerialNumber(0, &serial), 0u);
    // Accepted at exactly 4000 ticks, and it starts a new busy time, as the refused erase after it
    // shows.
    QCOMPARE(DACSetChannelCal(0, 1, "1TO1"), 0u);
    QCOMPARE(QIXUSB_FlashEraseSector(0, 8), 170u); // busy again
    SetTickSource(nullptr);
}

void TestQixusb::argumentsAreNotTruncated_data()
{
    QTest::addColumn<QString>("call");
    // Cut to the narrower type, each value would turn into an accepted one: sector 256 into 0,
    // request 0x1A2 into 0xA2, and address 0x10000 into 0.
    QTest::newRow("sector 256") << "sector";
    QTest::newRow("request 0x1A2") << "request";
    QTest::newRow("address 0x10000") << "address";
}

// The full values must reach the range checks and be refused with 87. A value cut on the way would
// erase, write or read at the wrong place and report success.
void TestQixusb::argumentsAreNotTruncated()
{
    QFETCH(QString, call);
    QVERIFY(Configure(""));
    const std::vector<uint8_t> before = Eeprom();
    const uint8_t zero = 0;
    uint8_t byte = 0x55;
    uint32_t count = 1;
    if (call == QLatin1String("sector")) {
        QCOMPARE(QIXUSB_FlashEraseSector(0, 256), 87u);
        QCOMPARE(SectorErases()[0], 0);
    } else if (call == QLatin1String("request")) {
        QCOMPARE(GenericVendorWrite(0, 0x1A2, 0, 0, 1, &zero), 87u);
        QCOMPARE(GenericVendorRead(0, 0x1A2, 0, 0, &count, &byte), 87u);
    } else {
        QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0x10000, 0, 1, &zero), 87u);
        QCOMPARE(GenericVendorRead(0, QIXUSB_EEPROM_REQUEST, 0x10000, 0, &count, &byte), 87u);
    }
    QCOMPARE(Eeprom(), before);
    // The refused read must not touch the buffer. In the "sector" row nothing is read, and the
    // byte simply keeps its start value.
    QCOMPARE(byte, uint8_t(0x55));
}

// This protection is silent: the write reports 0 and nothing changes, in memory or in the file.
// That differs from a read-only image file, which gives 19, so here only reading back shows that
// the bytes were not taken.
void TestQixusb::writeProtectKeepsBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.bin"));
    QVERIFY(Configure("writeprotect=1;eeprom=" + path.toStdString()));
    const QByteArray file = FileBytes(path);
    const std::vector<uint8_t> before = Eeprom();
    const std::vector<uint8_t> zeros(8192, 0);
    QCOMPARE(GenericVendorWrite(0, QIXUSB_EEPROM_REQUEST, 0, 0, 8192, zeros.data()), 0u); // accepted
    QCOMPARE(Eeprom(), before);
    QCOMPARE(FileBytes(path), file);
}

// The programs find the library by its DLL name at run time, so that name has to lead to it here
// as well.
void TestQixusb::loadedByNameWithCloseEntryPoint()
{
    HMODULE library = LoadLibrary(QStringLiteral("QIXUSB.dll"));
    QVERIFY2(library, "libqixusb.so not found by name");
    void *close = GetProcAddress(library, "QIXUSB_CloseDevice");
    // Equal addresses mean that the loaded library is the one this test is linked with, not a
    // second copy with a state of its own.
    QCOMPARE(close, reinterpret_cast<void *>(&QIXUSB_CloseDevice));
    QCOMPARE(GetProcAddress(library, "NoSuchEntryPoint"), nullptr);
    FreeLibrary(library);
}

// Gives the tests a QCoreApplication and no GUI, so they also run where there is no display.
QTEST_GUILESS_MAIN(TestQixusb)
#include "tst_qixusb.moc"

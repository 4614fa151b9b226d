// SPDX-License-Identifier: MIT
#include "blankofixture.h"
#include "button.h"
#include "checkbox.h"
#include "bevel.h"
#include "panel.h"
#include "programicon.h"
#include "statusbar.h"
#include "radiogroup.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <fstream>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The explanation as the memo must hold it, trailing blanks and the empty last line included. It
// follows three device lines and a blank one, so these seven lines are blocks 4 to 10 of the memo.
const QStringList kStoredLines = {
    "The Plug & Play region consists of ",
    "8 bytes. If erased the unit will ",
    "cease functioning. If these 8 bytes ",
    "had been modified, the unit would ",
    "not work \"correctly\", so it is ",
    "unlikely necessary to erase.",
    "",
};

// The library calls recorded since the scenario was set up, in the order they were made. Blanko's
// constructor switches the recording on, so a Blanko has to exist first.
std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const qixusb_sim::Call &call : qixusb_sim::Calls())
        names.push_back(call.name);
    return names;
}
} // namespace

// Discovery runs inside Blanko's constructor. A test therefore puts its scenario, box answers and
// hooks into the constructor's arguments, and what follows checks a discovery that is already
// over. Hooks come at two moments: prepare before the window is created, onAsk while a box is up.
// The library binding and Device are global, and Blanko's destructor resets them for the next
// test.
class TestDiscovery : public ToolkitTest
{
    Q_OBJECT
private slots:
    void failedDiscoveryAsksRetryOrCancel_data();
    void failedDiscoveryAsksRetryOrCancel();
    void retryFindsDevicePluggedInMeanwhile_data();
    void retryFindsDevicePluggedInMeanwhile();
    void cancelEndsWithoutWindowAndReleasesLibrary();
    void unusableLibraryIsNamedAndLeftUnbound_data();
    void unusableLibraryIsNamedAndLeftUnbound();
    void refusalReasonReachesTheBox_data();
    void refusalReasonReachesTheBox();
    void retrySucceedsOnceTheCauseHasGone_data();
    void retrySucceedsOnceTheCauseHasGone();
    void simulatedDeviceSaysSo_data();
    void simulatedDeviceSaysSo();
    void deviceLines_data();
    void deviceLines();
    void reportedNameLengthIsBounded_data();
    void reportedNameLengthIsBounded();
    void describedControls();
    void windowShowsTheProgramsIcon();
    void upperPanelStacksAndCloses_data();
    void upperPanelStacksAndCloses();
    void bottomStripAndDebugMemo_data();
    void bottomStripAndDebugMemo();
    void tabOrder();
    void explanationReadsAsStored();
    void closeOrEscapeEndsProgram_data();
    void closeOrEscapeEndsProgram();
};

void TestDiscovery::failedDiscoveryAsksRetryOrCancel_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "devices=0" << "Blanko - No Device Found"
                          << "No KORVAN USB devices found. Plug one in to erase it.";
    QTest::newRow("too many") << "devices=2" << "Blanko - Too Many Devices"
                              << "Too many KORVAN USB devices found; this program only erases one at a time.";
    QTest::newRow("code 31") << "fault=31" << "Blanko - Error 31" << "Error 31 detecting KORVAN USB devices.";
    // The code is shown as an unsigned number: 0x80000005 is 2147483653, where a signed 32-bit
    // value would read -2147483643.
    QTest::newRow("code above 2^31") << "fault=0x80000005" << "Blanko - Error 2147483653"
                                     << "Error 2147483653 detecting KORVAN USB devices.";
}

void TestDiscovery::failedDiscoveryAsksRetryOrCancel()
{
    QFETCH(QString, scenario);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    // The cause stays in place, so Retry leads to the same box again and Cancel then ends
    // discovery. Without the second answer the script would run out.
    Blanko blanko(scenario.toStdString(), false, {IDRETRY, IDCANCEL});
    QCOMPARE(blanko.boxes.asked.size(), 2); // asked again after Retry
    for (const TMessageBoxRequest &request : blanko.boxes.asked) {
        QCOMPARE(request.caption, caption);
        QCOMPARE(request.text, text);
        QCOMPARE(request.buttons, MB_RETRYCANCEL);
    }
    // Cancel ends the program from within the form's creation. Terminated makes Run return, and
    // ShowMainForm being false keeps the window from appearing on the way.
    QVERIFY(blanko.app->Terminated());
    QVERIFY(!blanko.app->ShowMainForm);
}

void TestDiscovery::retryFindsDevicePluggedInMeanwhile_data()
{
    QTest::addColumn<bool>("closeEntryPoint");
    QTest::newRow("close entry point found") << true;
    QTest::newRow("close entry point missing") << false;
}

// Retry closes the device indexes 0 to 31, lists the devices anew and then resolves the index
// again. Without the close entry point it must skip the closing and still find the device.
void TestDiscovery::retryFindsDevicePluggedInMeanwhile()
{
    QFETCH(bool, closeEntryPoint);
    BlankoStart start{"devices=0", false, {IDRETRY}, {}, {}};
    // The binding can be changed only after LoadUsbLibrary has filled it and before the window
    // runs discovery, which is when prepare is called.
    start.prepare = [closeEntryPoint] {
        if (!closeEntryPoint)
            UsbLibrary.CloseDevice = nullptr;
    };
    // The user plugs the device in while the box is up.
    start.onAsk = [](const TMessageBoxRequest &) { qixusb_sim::SetConnected(1); };
    Blanko blanko(start);
    QCOMPARE(blanko.boxes.asked.size(), 1);
    QVERIFY(!blanko.app->Terminated());
    std::vector<std::string> expected = {"ResolveDeviceIndex"};
    // One close call for each of 32 indexes. They follow the first ResolveDeviceIndex, so they are
    // entries 1 to 32 of the record.
    if (closeEntryPoint)
        expected.insert(expected.end(), 32, "QIXUSB_CloseDevice");
    expected.insert(expected.end(), {"GetDevices", "ResolveDeviceIndex", "QueryDeviceInfo", "GetDeviceSerialNumber",
                                     "GenericVendorRead"});
    QCOMPARE(CallNames(), expected);
    // Entry 0 is the first ResolveDeviceIndex, so entry 32 is the last close call, and its
    // argument must be 31.
    if (closeEntryPoint)
        QCOMPARE(qixusb_sim::Calls()[32].args, std::vector<int64_t>{31});
    QCOMPARE(qixusb_sim::Calls().back().args, (std::vector<int64_t>{0, 0xA2, 0, 0, 1}));
    QCOMPARE(blanko.DeviceLines().first(), QStringLiteral("Found USB-DA12-4A (simulated)"));
}

void TestDiscovery::cancelEndsWithoutWindowAndReleasesLibrary()
{
    {
        Blanko blanko("devices=0", false, {IDCANCEL});
        QVERIFY(UsbLibrary.Handle);
        // Discovery was cancelled in the constructor, so the termination was asked for before the
        // event loop starts.
        blanko.app->Run(); // returns at once: the program ends
        // Gives a show request that may still be queued the chance to act, so that the check for a
        // hidden window means something.
        QCoreApplication::processEvents();
        QCOMPARE(blanko.boxes.asked.size(), 1);
        QVERIFY(!blanko.form->isVisible());
        // The single call is the ResolveDeviceIndex that failed.
        QCOMPARE(qixusb_sim::Calls().size(), size_t(1)); // no device call after Cancel
    }
    // The inner block has destroyed the Blanko, whose destructor releases the library; handle and
    // entry points must both be empty by now.
    QCOMPARE(UsbLibrary.Handle, nullptr);
    QVERIFY(!UsbLibrary.CloseDevice);
}

void TestDiscovery::unusableLibraryIsNamedAndLeftUnbound_data()
{
    // The library blanko is given, and what the reason must name.
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("named");
    // The reason must give the file name that was looked for: the Windows name in lower case, with
    // "lib" in front and ".so" in place of ".dll".
    QTest::newRow("missing") << "NOSUCHUSB.dll" << "libnosuchusb.so";
    // The PCI driver library loads, but has none of the USB entry points.
    QTest::newRow("without the entry points") << "QIXWDM.dll" << "ResolveDeviceIndex";
}

// LoadUsbLibrary returns an empty text on success and the reason otherwise. The test calls it
// without a Blanko, whose constructor would end the whole run on a failure.
void TestDiscovery::unusableLibraryIsNamedAndLeftUnbound()
{
    QFETCH(QString, library);
    QFETCH(QString, named);
    const QString reason = LoadUsbLibrary(library);
    QVERIFY2(reason.contains(named), qPrintable(reason));
    // A library that loads but lacks an entry point must not stay half bound: the handle is
    // dropped, the pointers are null, and Simulated() can still be asked.
    QCOMPARE(UsbLibrary.Handle, nullptr);
    QVERIFY(!UsbLibrary.ResolveDeviceIndex);
    QVERIFY(!UsbLibrary.Simulated());
    // What the user sees names the library and says what to do.
    const QString text = UsbLibraryMissingText(reason);
    QVERIFY(text.contains(QStringLiteral("libqixusb.so")));
    QVERIFY(text.contains(reason));
    QVERIFY(text.contains(QStringLiteral("Install")));
    // A failed attempt must not stand in the way of a later one with the default name.
    QCOMPARE(LoadUsbLibrary(), QString()); // the stand-in has them all
    QVERIFY(UsbLibrary.Simulated());
    // No Blanko releases the library here, so the test has to, or the next one would start with it
    // bound.
    ReleaseUsbLibrary();
}

// An image file made ready by kind, for the library to refuse and, once
// mended, to follow.
struct ImageFixture
{
    // The order of the members matters: path is built from dir and holder from path. Destruction
    // runs the other way, so the hold on the image ends before the folder is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("eeprom.bin"));
    QFile holder{path}; // another program's hold on the image

    // Whether the image could be made so: a fixture that silently failed
    // would test nothing.
    bool Make(const QString &kind)
    {
        if (kind == QLatin1String("folder"))
            return QDir(dir.path()).mkdir(QStringLiteral("eeprom.bin"));
        // A FIFO exists under the image's name but has no contents to measure, and opening one
        // carelessly can block.
        if (kind == QLatin1String("fifo"))
            return mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
        // These are 9 bytes, the number that the expected reason quotes.
        if (kind == QLatin1String("wrong size"))
            return bool(std::ofstream(path.toStdString()) << "too short");
        // An image of the right size, 8192 zero bytes, so that the second link or the lock is the
        // one thing left to refuse.
        const auto image = [this] { return bool(std::ofstream(path.toStdString()) << std::string(8192, '\0')); };
        if (kind == QLatin1String("hard link"))
            return image() &&
                   link(path.toLocal8Bit().constData(), dir.filePath(QStringLiteral("other.bin")).toLocal8Bit().constData()) == 0;
        // flock ties the lock to this opening of the file, not to the process. It can therefore
        // play another program's lock although the test and the library share one process.
        if (kind == QLatin1String("in use"))
            return image() && holder.open(QIODevice::ReadOnly) && flock(holder.handle(), LOCK_EX | LOCK_NB) == 0;
        return true; // a scenario of its own needs no image
    }
    // Takes the cause away, as the user would.
    void Mend(const QString &kind)
    {
        // Folder and FIFO are removed without putting an image in their place, so the library has
        // to create one on the next try. The other kinds leave a file of 8192 bytes: lengthened
        // from 9, reduced to one link, or unlocked by closing it.
        if (kind == QLatin1String("folder"))
            QDir(dir.path()).rmdir(QStringLiteral("eeprom.bin"));
        else if (kind == QLatin1String("fifo"))
            QFile::remove(path);
        else if (kind == QLatin1String("wrong size"))
            QFile::resize(path, 8192);
        else if (kind == QLatin1String("hard link"))
            QFile::remove(dir.filePath(QStringLiteral("other.bin")));
        else if (kind == QLatin1String("in use"))
            holder.close(); // the other blanko has ended
    }
};

// The plain text of the box. A reason, where there is one, follows it after an empty line.
const QString kNoDevice = QStringLiteral("No KORVAN USB devices found. Plug one in to erase it.");

void TestDiscovery::refusalReasonReachesTheBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // with PATH for the image's path
    QTest::addColumn<bool>("realLibrary");
    QTest::newRow("in use") << "in use" << "EEPROM image PATH is in use by another process" << false;
    QTest::newRow("folder") << "folder" << "EEPROM image PATH is not a regular file" << false;
    QTest::newRow("FIFO") << "fifo" << "EEPROM image PATH is not a regular file" << false;
    QTest::newRow("wrong size") << "wrong size" << "EEPROM image PATH holds 9 bytes, not 8192" << false;
    // The second name made by Make raises the file's link count to 2.
    QTest::newRow("hard link") << "hard link" << "EEPROM image PATH has 2 hard links; a save would split them"
                               << false;
    // A kind with an equals sign is itself the scenario; Make leaves the disk alone for it.
    QTest::newRow("bad scenario") << "colour=red" << "unknown key \"colour\"" << false;
    // A library without the entry point says nothing more, as a real one would.
    QTest::newRow("real library") << "in use" << "" << true;
}

void TestDiscovery::refusalReasonReachesTheBox()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, realLibrary);
    ImageFixture image;
    QVERIFY(image.Make(kind));
    // The last member, refused, is true: the fixture then expects Configure to fail and would stop
    // the run if the scenario were accepted. This holds for the "real library" row too, as its
    // image is locked.
    BlankoStart start{kind.contains('=') ? kind.toStdString() : "eeprom=" + image.path.toStdString(), false, {}, {},
                      {}, true};
    // SimulationRefusal is an optional entry point. With a null pointer the program must fall back
    // to the plain text, although the library did have a reason.
    if (realLibrary)
        start.prepare = [] { UsbLibrary.SimulationRefusal = nullptr; };
    Blanko blanko(start);
    QCOMPARE(blanko.boxes.asked.size(), 1);
    QCOMPARE(blanko.boxes.asked[0].caption, QStringLiteral("Blanko - No Device Found"));
    // An empty reason adds nothing, not even the empty line. Otherwise the reason is set between
    // the lead-in and a full stop.
    const QString because =
        reason.isEmpty() ? QString() : QStringLiteral("\n\nThe simulated device cannot be used: ") + reason + '.';
    // The copy is needed because replace() changes the string it is called on, and because is
    // const. The path is put in here since the temporary folder's name differs from run to run.
    QCOMPARE(blanko.boxes.asked[0].text, kNoDevice + QString(because).replace(QStringLiteral("PATH"), image.path));
}

void TestDiscovery::retrySucceedsOnceTheCauseHasGone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the other blanko has ended") << "in use";
    QTest::newRow("folder removed") << "folder";
    QTest::newRow("FIFO removed") << "fifo";
    QTest::newRow("size put right") << "wrong size";
    QTest::newRow("second name removed") << "hard link";
}

// Shows that a refused scenario is kept and tried again on Retry. Box 1 comes up with the cause in
// place, the first Retry fails and brings box 2, the cause goes while that is up, and the second
// Retry succeeds.
void TestDiscovery::retrySucceedsOnceTheCauseHasGone()
{
    QFETCH(QString, kind);
    ImageFixture image;
    QVERIFY(image.Make(kind));
    BlankoStart start{"eeprom=" + image.path.toStdString(), false, {IDRETRY, IDRETRY}, {}, {}, true};
    int asked = 0;
    // The first Retry is pressed with the cause still there, the second after it went.
    start.onAsk = [&](const TMessageBoxRequest &) {
        // The count is raised before the comparison, so the first box gives 1 and changes nothing,
        // and the second gives 2 and mends the image.
        if (++asked == 2)
            image.Mend(kind);
    };
    // Declared after image, so it is destroyed first and has released the library before the
    // temporary folder goes.
    Blanko blanko(start);
    QCOMPARE(blanko.boxes.asked.size(), 2);
    // The second box must still give a reason after the plain text, not fall back to it alone.
    QVERIFY(blanko.boxes.asked[1].text.startsWith(kNoDevice + QStringLiteral("\n\n")));
    QVERIFY(!blanko.app->Terminated());
    QCOMPARE(blanko.DeviceLines().first(), QStringLiteral("Found USB-DA12-4A (simulated)"));
    // For the folder and the FIFO nothing was left under this name, so the size shows that the
    // library created a full image.
    QCOMPARE(QFileInfo(image.path).size(), 8192);
}

void TestDiscovery::simulatedDeviceSaysSo_data()
{
    QTest::addColumn<bool>("realLibrary");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("found");
    QTest::newRow("stand-in library") << false << "Blanko (simulated)" << "Found USB-DA12-4A (simulated)";
    QTest::newRow("library without the entry point") << true << "Blanko" << "Found USB-DA12-4A";
}

void TestDiscovery::simulatedDeviceSaysSo()
{
    QFETCH(bool, realLibrary);
    QFETCH(QString, caption);
    QFETCH(QString, found);
    BlankoStart start{"", false, {}, {}, {}};
    // The same pointer also tells the program that the library simulates. Without it, caption and
    // first line must lose their "(simulated)".
    if (realLibrary)
        start.prepare = [] { UsbLibrary.SimulationRefusal = nullptr; };
    Blanko blanko(start);
    QCOMPARE(blanko.form->Caption(), caption);
    QCOMPARE(blanko.DeviceLines().first(), found);
}

void TestDiscovery::deviceLines_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("modeByte"); // -1: as the fresh image has it
    QTest::addColumn<QString>("foundLine");
    QTest::addColumn<QString>("serialLine");
    QTest::addColumn<QString>("modeLine");
    const QString found = QStringLiteral("Found USB-DA12-4A (simulated)");
    QTest::newRow("default") << "" << -1 << found << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: C2 (firmware)";
    QTest::newRow("plain") << "mode=0xC0;serial=0x0123456789ABCDEF" << -1 << found << "SN: 0123-4567-89AB-CDEF"
                           << "EEPROM Mode: C0 (plain)";
    // The serial number comes from the scenario and the erased mode byte from the image; a serial
    // number of 0 is still printed with its 16 digits.
    QTest::newRow("erased, serial 0") << "serial=0" << 0x00 << found << "SN: 0000-0000-0000-0000"
                                      << "EEPROM Mode: 00 (erased)";
    // The question marks are escaped because two of them before a closing bracket form a trigraph,
    // which a compiler that honours trigraphs would replace.
    QTest::newRow("5A") << "" << 0x5A << found << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: 5A (\?\?\?)";
    QTest::newRow("0F") << "" << 0x0F << found << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: 0F (\?\?\?)";
    // A read that delivers no byte is shown as FF, not as the C2 that the image holds and not as
    // an error.
    QTest::newRow("nothing delivered") << "shortread=0" << -1 << found << "SN: 40E1-C2A3-5B7D-9F08"
                                       << "EEPROM Mode: FF (\?\?\?)";
    // A failed query is no fact about the device: each line says its call failed.
    QTest::newRow("mode read fails") << "readerror=0x1F" << -1 << found << "SN: 40E1-C2A3-5B7D-9F08"
                                     << "EEPROM Mode: unknown (error 1F)";
    // The number counts the library calls that still work. ResolveDeviceIndex and QueryDeviceInfo
    // succeed here, so the name is known while the serial number and the mode are not.
    QTest::newRow("gone after the product query")
        << "unplugafter=2" << -1 << found << "SN: unknown (error 48F)" << "EEPROM Mode: unknown (error 48F)";
    // Only ResolveDeviceIndex succeeds, so the three queries after it fail one by one, and the
    // window still opens with a line for each.
    QTest::newRow("gone after discovery")
        << "unplugafter=1" << -1 << "Found product unknown (error 48F) (simulated)" << "SN: unknown (error 48F)"
        << "EEPROM Mode: unknown (error 48F)";
}

void TestDiscovery::deviceLines()
{
    QFETCH(QString, scenario);
    QFETCH(int, modeByte);
    QFETCH(QString, foundLine);
    QFETCH(QString, serialLine);
    QFETCH(QString, modeLine);
    BlankoStart start{scenario.toStdString(), false, {}, {}, {}};
    // Byte 0 of the image is the mode. It is changed after the scenario has made the image and
    // before discovery reads it; -1 skips the change.
    if (modeByte >= 0)
        start.prepare = [modeByte] {
            std::vector<uint8_t> image = qixusb_sim::Eeprom();
            image[0] = uint8_t(modeByte);
            qixusb_sim::SetEeprom(image);
        };
    Blanko blanko(start);
    // Compares the complete memo, so a missing or an extra line fails as well: three device lines,
    // a blank one and the seven stored lines.
    QCOMPARE(blanko.DeviceLines(), QStringList({foundLine, serialLine, modeLine, ""}) + kStoredLines);
}

// The scenario makes the library report a name length that need not fit the name. A length of 3
// cuts it to "USB", 300 must not lead to reading past the buffer, and -1 counts as no name, which
// leaves two blanks in the line.
void TestDiscovery::reportedNameLengthIsBounded_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("found");
    QTest::newRow("as written") << "" << "Found USB-DA12-4A (simulated)";
    QTest::newRow("shorter") << "namelen=3" << "Found USB (simulated)";
    QTest::newRow("beyond the buffer") << "namelen=300" << "Found USB-DA12-4A (simulated)";
    QTest::newRow("negative") << "namelen=-1" << "Found  (simulated)";
}

void TestDiscovery::reportedNameLengthIsBounded()
{
    QFETCH(QString, scenario);
    QFETCH(QString, found);
    Blanko blanko(scenario.toStdString());
    QCOMPARE(blanko.DeviceLines().first(), found);
}

void TestDiscovery::windowShowsTheProgramsIcon()
{
    Blanko blanko("");
    // ICON_RENDERINGS is a string macro that the build has to define.
    VerifyProgramIcon(blanko.form, QStringLiteral(ICON_RENDERINGS));
}

void TestDiscovery::describedControls()
{
    Blanko blanko("");
    TForm1 *form = blanko.form;
    QCOMPARE(form->Caption(), QStringLiteral("Blanko (simulated)"));
    QCOMPARE(form->Width(), 448);
    QCOMPARE(form->Height(), 427);
    QCOMPARE(form->Position, TPosition::poScreenCenter);
    // A single ampersand marks the access key and a doubled one shows as a plain ampersand, so
    // this reads "Plug & Play" with P as the key.
    QCOMPARE(form->PNPCheck->Caption(), QStringLiteral("&Plug && Play (CAUTION)"));
    QCOMPARE(form->FirmCheck->Caption(), QStringLiteral("&Bulk Area (Recommended)"));
    QCOMPARE(form->SNCheck->Caption(), QStringLiteral("&Serial Number (Not Recommended)"));
    QCOMPARE(form->UserCheck->Caption(), QStringLiteral("&User Area (Recommended)"));
    // The two regions whose captions advise against erasing start unchecked, and the two
    // recommended ones start checked.
    QVERIFY(!form->PNPCheck->Checked() && form->FirmCheck->Checked());
    QVERIFY(!form->SNCheck->Checked() && form->UserCheck->Checked());
    QCOMPARE(form->butErase->Caption(), QStringLiteral("Erase Checked Regions"));
    QCOMPARE(form->butClose->Caption(), QStringLiteral("Close"));
    // Being the cancel button is what lets Esc close the window, as closeOrEscapeEndsProgram
    // relies on.
    QVERIFY(form->butClose->Cancel());
    QCOMPARE(form->butDump->Caption(), QStringLiteral("Display contents of EEPROM"));
    QCOMPARE(form->CalRadios->Caption(), QStringLiteral("DAC Calibration Area"));
    QCOMPARE(form->CalRadios->Items(), (QStringList{"Unchanged", "Quick Erase, Device Nonfunctional",
                                                    "Slow Uncalibrate (Recommended)"}));
    QCOMPARE(form->CalRadios->ItemIndex(), 2);
    // Component names are looked up without regard to case.
    QCOMPARE(form->FindComponent(QStringLiteral("MEMODEBUG")), form->memoDebug);
    QVERIFY(!form->memoDebug->Visible());
}

void TestDiscovery::upperPanelStacksAndCloses_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<int>("eraseTop");
    // Four check boxes of 24 pixels below a margin of 8 end at 104. The calibration choices take
    // 72 more, which puts the button at 176; without them it moves up to 104.
    QTest::newRow("4 channels") << "pid=0x8077" << true << 176;
    QTest::newRow("product outside the table") << "pid=0x1234" << false << 104;
}

void TestDiscovery::upperPanelStacksAndCloses()
{
    QFETCH(QString, scenario);
    QFETCH(bool, calibration);
    QFETCH(int, eraseTop);
    Blanko blanko(scenario.toStdString());
    TForm1 *form = blanko.form;
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The controls keep a margin of 8 pixels on the left and on the right, so their width follows
    // the panel's.
    const int inner = form->Panel3->ClientWidth() - 16;
    QCOMPARE(form->PNPCheck->BoundsRect(), QRect(8, 8, inner, 24));
    QCOMPARE(form->FirmCheck->BoundsRect(), QRect(8, 32, inner, 24));
    QCOMPARE(form->SNCheck->BoundsRect(), QRect(8, 56, inner, 24));
    QCOMPARE(form->UserCheck->BoundsRect(), QRect(8, 80, inner, 24));
    QCOMPARE(form->CalRadios->Visible(), calibration);
    if (calibration)
        QCOMPARE(form->CalRadios->BoundsRect(), QRect(8, 104, inner, 72));
    QCOMPARE(form->butErase->BoundsRect(), QRect(8, eraseTop, inner, 24));
    // A product outside the table has 0 channels, which is why it gets no calibration choices.
    QCOMPARE(Device.DACChannels, calibration ? 4 : 0);
}

void TestDiscovery::bottomStripAndDebugMemo_data()
{
    QTest::addColumn<bool>("withArgument");
    QTest::newRow("no argument") << false;
    QTest::newRow("any argument") << true;
}

void TestDiscovery::bottomStripAndDebugMemo()
{
    QFETCH(bool, withArgument);
    Blanko blanko("", withArgument);
    TForm1 *form = blanko.form;
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The memo ends where the status bar, 19 pixels high, begins.
    QCOMPARE(form->DeviceMemo->BoundsRect(), QRect(0, 0, 184, form->ClientHeight() - 19));
    QCOMPARE(form->StatusBar1->Top(), form->ClientHeight() - 19);
    QCOMPARE(form->Panel2->Height(), 40);
    QCOMPARE(form->butClose->BoundsRect(), QRect(8, 8, 73, 24));
    QCOMPARE(form->Bevel1->BoundsRect(), QRect(81, 8, 8, 24));
    // Close takes 8 to 81 and the bevel 81 to 89. The wide button fills the rest up to a right
    // margin of 8, so its width is the panel's less 97.
    QCOMPARE(form->butDump->BoundsRect(), QRect(89, 8, form->Panel2->Width() - 97, 24));
    QCOMPARE(form->memoDebug->Visible(), withArgument);
    if (withArgument) // between the check-box panel and the button strip
        QCOMPARE(form->memoDebug->BoundsRect(), QRect(0, 216, form->Panel1->Width(), form->Panel2->Top() - 216));
}

void TestDiscovery::tabOrder()
{
    Blanko blanko("");
    TForm1 *form = blanko.form;
    const QList<QWidget *> expected = {form->DeviceMemo, form->memoDebug, form->butClose, form->butDump,
                                       form->PNPCheck, form->FirmCheck, form->SNCheck, form->UserCheck,
                                       form->butErase};
    QList<QWidget *> chain;
    QWidget *widget = form->DeviceMemo;
    // The focus chain is a ring and also passes widgets that are not listed, which are skipped.
    // The limit of 50 steps ends the walk if a listed widget is not in the ring; the comparison
    // then fails.
    for (int i = 0; i < 50 && chain.size() < expected.size(); ++i, widget = widget->nextInFocusChain())
        if (expected.contains(widget) && !chain.contains(widget))
            chain << widget;
    QCOMPARE(chain, expected);
}

void TestDiscovery::explanationReadsAsStored()
{
    Blanko blanko("");
    TForm1 *form = blanko.form;
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Each stored line breaks only where the stored text does, as the
    // classic memo showed it at the window's font.
    QTextBlock block = form->DeviceMemo->document()->findBlockByNumber(4);
    for (const QString &stored : kStoredLines) {
        QCOMPARE(block.text(), stored);
        // The layout has its lines once the memo has been shown at its real width. A count of 2
        // would mean that the text wrapped because the font or the memo's width no longer fits.
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(stored));
        block = block.next();
    }
}

void TestDiscovery::closeOrEscapeEndsProgram_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close") << false;
    QTest::newRow("Esc") << true;
}

void TestDiscovery::closeOrEscapeEndsProgram()
{
    QFETCH(bool, escape);
    Blanko blanko("");
    bool ended = true;
    // The timer fires once Run has started the event loop. Its captures by reference hold because
    // Run returns before they go out of scope.
    QTimer::singleShot(0, blanko.form, [&] {
        if (escape) {
            // A failure here leaves just the lambda, not the test, and the window stays open; the
            // timer below then ends the run.
            QVERIFY(QTest::qWaitForWindowActive(blanko.form));
            // The key goes to the memo, not to the Close button, so the window has to pass it on
            // from wherever the focus is.
            QTest::keyClick(blanko.form->DeviceMemo, Qt::Key_Escape);
        } else {
            blanko.form->butClose->click();
        }
    });
    QTimer::singleShot(5000, blanko.form, [&] { // rather a failure than a hang
        ended = false;
        blanko.app->Terminate();
    });
    blanko.app->Run();
    // Run returns in either case; ended tells a close by the user from one forced by the timer.
    QVERIFY(ended);
    QVERIFY(!blanko.form->isVisible());
}

TOOLKIT_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"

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

#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {
const QStringList kStoredLines = {
    "The Plug & Play region consists of ",
    "8 bytes. If erased the unit will ",
    "cease functioning. If these 8 bytes ",
    "had been modified, the unit would ",
    "not work \"correctly\", so it is ",
    "unlikely necessary to erase.",
    "",
};

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const qixusb_sim::Call &call : qixusb_sim::Calls())
        names.push_back(call.name);
    return names;
}
} // namespace

class TestDiscovery : public ToolkitTest
{
    Q_OBJECT
private slots:
    void failedDiscoveryAsksRetryOrCancel_data();
    void failedDiscoveryAsksRetryOrCancel();
    void retryFindsDevicePluggedInMeanwhile_data();
    void retryFindsDevicePluggedInMeanwhile();
    void cancelEndsWithoutWindowAndReleasesLibrary();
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
    QTest::newRow("code above 2^31") << "fault=0x80000005" << "Blanko - Error 2147483653"
                                     << "Error 2147483653 detecting KORVAN USB devices.";
}

void TestDiscovery::failedDiscoveryAsksRetryOrCancel()
{
    QFETCH(QString, scenario);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    Blanko blanko(scenario.toStdString(), false, {IDRETRY, IDCANCEL});
    QCOMPARE(blanko.boxes.asked.size(), 2); // asked again after Retry
    for (const TMessageBoxRequest &request : blanko.boxes.asked) {
        QCOMPARE(request.caption, caption);
        QCOMPARE(request.text, text);
        QCOMPARE(request.buttons, MB_RETRYCANCEL);
    }
    QVERIFY(blanko.app->Terminated());
    QVERIFY(!blanko.app->ShowMainForm);
}

void TestDiscovery::retryFindsDevicePluggedInMeanwhile_data()
{
    QTest::addColumn<bool>("closeEntryPoint");
    QTest::newRow("close entry point found") << true;
    QTest::newRow("close entry point missing") << false;
}

void TestDiscovery::retryFindsDevicePluggedInMeanwhile()
{
    QFETCH(bool, closeEntryPoint);
    BlankoStart start{"devices=0", false, {IDRETRY}, {}, {}};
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
    if (closeEntryPoint)
        expected.insert(expected.end(), 32, "QIXUSB_CloseDevice");
    expected.insert(expected.end(), {"GetDevices", "ResolveDeviceIndex", "QueryDeviceInfo", "GetDeviceSerialNumber",
                                     "GenericVendorRead"});
    QCOMPARE(CallNames(), expected);
    if (closeEntryPoint)
        QCOMPARE(qixusb_sim::Calls()[32].args, std::vector<int64_t>{31});
    QCOMPARE(qixusb_sim::Calls().back().args, (std::vector<int64_t>{0, 0xA2, 0, 0, 1}));
    QCOMPARE(blanko.DeviceLines().first(), QStringLiteral("Found USB-DA12-4A"));
}

void TestDiscovery::cancelEndsWithoutWindowAndReleasesLibrary()
{
    {
        Blanko blanko("devices=0", false, {IDCANCEL});
        QVERIFY(UsbLibrary.Handle);
        blanko.app->Run(); // returns at once: the program ends
        QCoreApplication::processEvents();
        QCOMPARE(blanko.boxes.asked.size(), 1);
        QVERIFY(!blanko.form->isVisible());
        QCOMPARE(qixusb_sim::Calls().size(), size_t(1)); // no device call after Cancel
    }
    QCOMPARE(UsbLibrary.Handle, nullptr);
    QVERIFY(!UsbLibrary.CloseDevice);
}

void TestDiscovery::deviceLines_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("modeByte"); // -1: as the fresh image has it
    QTest::addColumn<QString>("serialLine");
    QTest::addColumn<QString>("modeLine");
    QTest::newRow("default") << "" << -1 << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: C2 (firmware)";
    QTest::newRow("plain") << "mode=0xC0;serial=0x0123456789ABCDEF" << -1 << "SN: 0123-4567-89AB-CDEF"
                           << "EEPROM Mode: C0 (plain)";
    QTest::newRow("erased, serial 0") << "serial=0" << 0x00 << "SN: 0000-0000-0000-0000" << "EEPROM Mode: 00 (erased)";
    QTest::newRow("5A") << "" << 0x5A << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: 5A (\?\?\?)";
    QTest::newRow("0F") << "" << 0x0F << "SN: 40E1-C2A3-5B7D-9F08" << "EEPROM Mode: 0F (\?\?\?)";
    QTest::newRow("mode read fails") << "readerror=0x1F" << -1 << "SN: 40E1-C2A3-5B7D-9F08"
                                     << "EEPROM Mode: FF (\?\?\?)";
}

void TestDiscovery::deviceLines()
{
    QFETCH(QString, scenario);
    QFETCH(int, modeByte);
    QFETCH(QString, serialLine);
    QFETCH(QString, modeLine);
    BlankoStart start{scenario.toStdString(), false, {}, {}, {}};
    if (modeByte >= 0)
        start.prepare = [modeByte] {
            std::vector<uint8_t> image = qixusb_sim::Eeprom();
            image[0] = uint8_t(modeByte);
            qixusb_sim::SetEeprom(image);
        };
    Blanko blanko(start);
    QCOMPARE(blanko.DeviceLines(), QStringList({"Found USB-DA12-4A", serialLine, modeLine, ""}) + kStoredLines);
}

void TestDiscovery::reportedNameLengthIsBounded_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("found");
    QTest::newRow("as written") << "" << "Found USB-DA12-4A";
    QTest::newRow("shorter") << "namelen=3" << "Found USB";
    QTest::newRow("beyond the buffer") << "namelen=300" << "Found USB-DA12-4A";
    QTest::newRow("negative") << "namelen=-1" << "Found ";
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
    VerifyProgramIcon(blanko.form, QStringLiteral(ICON_RENDERINGS));
}

void TestDiscovery::describedControls()
{
    Blanko blanko("");
    TForm1 *form = blanko.form;
    QCOMPARE(form->Caption(), QStringLiteral("Blanko"));
    QCOMPARE(form->Width(), 448);
    QCOMPARE(form->Height(), 427);
    QCOMPARE(form->Position, TPosition::poScreenCenter);
    QCOMPARE(form->PNPCheck->Caption(), QStringLiteral("&Plug && Play (CAUTION)"));
    QCOMPARE(form->FirmCheck->Caption(), QStringLiteral("&Bulk Area (Recommended)"));
    QCOMPARE(form->SNCheck->Caption(), QStringLiteral("&Serial Number (Not Recommended)"));
    QCOMPARE(form->UserCheck->Caption(), QStringLiteral("&User Area (Recommended)"));
    QVERIFY(!form->PNPCheck->Checked() && form->FirmCheck->Checked());
    QVERIFY(!form->SNCheck->Checked() && form->UserCheck->Checked());
    QCOMPARE(form->butErase->Caption(), QStringLiteral("Erase Checked Regions"));
    QCOMPARE(form->butClose->Caption(), QStringLiteral("Close"));
    QVERIFY(form->butClose->Cancel());
    QCOMPARE(form->butDump->Caption(), QStringLiteral("Display contents of EEPROM"));
    QCOMPARE(form->CalRadios->Caption(), QStringLiteral("DAC Calibration Area"));
    QCOMPARE(form->CalRadios->Items(), (QStringList{"Unchanged", "Quick Erase, Device Nonfunctional",
                                                    "Slow Uncalibrate (Recommended)"}));
    QCOMPARE(form->CalRadios->ItemIndex(), 2);
    QCOMPARE(form->FindComponent(QStringLiteral("MEMODEBUG")), form->memoDebug);
    QVERIFY(!form->memoDebug->Visible());
}

void TestDiscovery::upperPanelStacksAndCloses_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("calibration");
    QTest::addColumn<int>("eraseTop");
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
    const int inner = form->Panel3->ClientWidth() - 16;
    QCOMPARE(form->PNPCheck->BoundsRect(), QRect(8, 8, inner, 24));
    QCOMPARE(form->FirmCheck->BoundsRect(), QRect(8, 32, inner, 24));
    QCOMPARE(form->SNCheck->BoundsRect(), QRect(8, 56, inner, 24));
    QCOMPARE(form->UserCheck->BoundsRect(), QRect(8, 80, inner, 24));
    QCOMPARE(form->CalRadios->Visible(), calibration);
    if (calibration)
        QCOMPARE(form->CalRadios->BoundsRect(), QRect(8, 104, inner, 72));
    QCOMPARE(form->butErase->BoundsRect(), QRect(8, eraseTop, inner, 24));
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
    QCOMPARE(form->DeviceMemo->BoundsRect(), QRect(0, 0, 184, form->ClientHeight() - 19));
    QCOMPARE(form->StatusBar1->Top(), form->ClientHeight() - 19);
    QCOMPARE(form->Panel2->Height(), 40);
    QCOMPARE(form->butClose->BoundsRect(), QRect(8, 8, 73, 24));
    QCOMPARE(form->Bevel1->BoundsRect(), QRect(81, 8, 8, 24));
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
    QTimer::singleShot(0, blanko.form, [&] {
        if (escape) {
            QVERIFY(QTest::qWaitForWindowActive(blanko.form));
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
    QVERIFY(ended);
    QVERIFY(!blanko.form->isVisible());
}

TOOLKIT_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"

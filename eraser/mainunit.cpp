// SPDX-License-Identifier: MIT
#include "mainunit.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTimer>

#include "application.h"
#include "bevel.h"
#include "button.h"
#include "checkbox.h"
#include "clock.h"
#include "description.h"
#include "devicedata.h"
#include "memo.h"
#include "messagebox.h"
#include "panel.h"
#include "qixusb.h"
#include "radiogroup.h"
#include "statusbar.h"
#include "texttools.h"
#include "usblibrary.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {
// The EEPROM regions in the order they are erased; together they cover all
// 8192 bytes.
struct Region
{
    uint16_t start;
    uint16_t length;
    const char *logLine;
};
constexpr Region kPlugAndPlay{0x0000, 0x0008, "Erasing PnP..."};
constexpr Region kBulkArea{0x0008, 0x1DE8, "Erasing Firmware..."};
constexpr Region kSerialNumber{0x1DF0, 0x0010, "Erasing SN & Hashes..."};
constexpr Region kUserArea{0x1E00, 0x0200, "Erasing User Area..."};

constexpr int kDacSectors = 32;
constexpr int kDacChannelSlots = 16;
constexpr uint32_t kUncalibrateWaitMs = 4000;
constexpr int kVerdictFocusDelayMs = 500;
constexpr uint16_t kNameBuffer = QIXUSB_NAME_BUFFER;
constexpr uint8_t kFactoryByte = 0x00; // the factory state is all zeros, not 0xFF

// Raised when a device call finds the device gone: the erase stops at once,
// since every further call (and every 4-second wait) would be in vain.
struct TDeviceDisconnected
{
};

// The region check boxes of the upper panel, in stored order.
struct CheckBoxEntry
{
    TCheckBox *TForm1::*field;
    const char *name;
    int top;
    const char *caption;
    bool checked;
};
constexpr CheckBoxEntry kCheckBoxes[] = {
    {&TForm1::PNPCheck, "PNPCheck", 8, "&Plug && Play (CAUTION)", false},
    {&TForm1::FirmCheck, "FirmCheck", 32, "&Bulk Area (Recommended)", true},
    {&TForm1::SNCheck, "SNCheck", 56, "&Serial Number (Not Recommended)", false},
    {&TForm1::UserCheck, "UserCheck", 80, "&User Area (Recommended)", true},
};

const QStringList kDeviceMemoLines = {
    QStringLiteral("The Plug & Play region consists of "),
    QStringLiteral("8 bytes. If erased the unit will "),
    QStringLiteral("cease functioning. If these 8 bytes "),
    QStringLiteral("had been modified, the unit would "),
    QStringLiteral("not work \"correctly\", so it is "),
    QStringLiteral("unlikely necessary to erase."),
    QString(),
};

struct DiscoveryMessage
{
    QString caption;
    QString text;
};

DiscoveryMessage DiscoveryMessageFor(uint32_t code)
{
    switch (code) {
    case QIXUSB_ERROR_NO_DEVICE:
        return {QStringLiteral("Blanko - No Device Found"),
                QStringLiteral("No KORVAN USB devices found. Plug one in to erase it.")};
    case QIXUSB_ERROR_TOO_MANY:
        return {QStringLiteral("Blanko - Too Many Devices"),
                QStringLiteral("Too many KORVAN USB devices found; this program only erases one at a time.")};
    default:
        return {QStringLiteral("Blanko - Error %1").arg(code),
                QStringLiteral("Error %1 detecting KORVAN USB devices.").arg(code)};
    }
}
} // namespace

TForm1::TForm1(TComponent *owner) : TForm(owner)
{
    TDescription description(this, QStringLiteral("Form1"));
    CreateComponents(description);
    description.Finish();
}

void TForm1::CreateComponents(TDescription &description)
{
    SetBounds(304, 80, 448, 427);
    SetCaption(QStringLiteral("Blanko"));
    SetColor(clBtnFace);
    SetFont(QStringLiteral("MS Sans Serif"), -11);
    Position = TPosition::poScreenCenter;
    OnCreate = [this](TComponent *sender) { FormCreate(sender); };
    OnClose = [this](TComponent *sender, TCloseAction &action) { FormClose(sender, action); };

    DeviceMemo = description.Add<TMemo>(QStringLiteral("DeviceMemo"), this, {0, 0, 184, 381}, 0);
    DeviceMemo->SetAlign(TAlign::alLeft);
    DeviceMemo->SetScrollBars(TScrollStyle::ssVertical);
    DeviceMemo->Lines().Assign(kDeviceMemoLines);
    DeviceMemo->setAccessibleName(QStringLiteral("Device information and log"));

    StatusBar1 = description.Add<TStatusBar>(QStringLiteral("StatusBar1"), this, {0, 381, 440, 19});
    StatusBar1->setAccessibleName(QStringLiteral("Status"));

    Panel1 = description.Add<TPanel>(QStringLiteral("Panel1"), this, {184, 0, 256, 381}, 2);
    Panel1->SetAlign(TAlign::alClient);
    Panel1->SetBevelOuter(TBevelCut::bvNone);

    memoDebug = description.Add<TMemo>(QStringLiteral("memoDebug"), Panel1, {0, 216, 256, 125}, 0);
    memoDebug->SetAlign(TAlign::alClient);
    memoDebug->SetScrollBars(TScrollStyle::ssVertical);
    memoDebug->SetVisible(false);
    memoDebug->setAccessibleName(QStringLiteral("Debug: data written"));

    Panel2 = description.Add<TPanel>(QStringLiteral("Panel2"), Panel1, {0, 341, 256, 40}, 1);
    Panel2->SetAlign(TAlign::alBottom);
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    Panel2->SetBorderWidth(8);

    Bevel1 = description.Add<TBevel>(QStringLiteral("Bevel1"), Panel2, {8, 8, 8, 24});
    Bevel1->SetAlign(TAlign::alLeft);

    butClose = description.Add<TButton>(QStringLiteral("butClose"), Panel2, {0, 8, 73, 24}, 0);
    butClose->SetAnchors(akLeft | akBottom);
    butClose->SetCancel(true);
    butClose->SetCaption(QStringLiteral("Close"));
    butClose->OnClick = [this](TComponent *sender) { butCloseClick(sender); };

    butDump = description.Add<TButton>(QStringLiteral("butDump"), Panel2, {88, 8, 153, 24}, 1);
    butDump->SetAnchors(akLeft | akBottom);
    butDump->SetCaption(QStringLiteral("Display contents of EEPROM"));
    butDump->OnClick = [this](TComponent *sender) { butDumpClick(sender); };

    Panel3 = description.Add<TPanel>(QStringLiteral("Panel3"), Panel1, {0, 0, 256, 216}, 2);
    Panel3->SetAlign(TAlign::alTop);
    Panel3->SetBevelOuter(TBevelCut::bvNone);
    Panel3->SetBorderWidth(8);

    int tabOrder = 0;
    for (const CheckBoxEntry &entry : kCheckBoxes) {
        auto *box = description.Add<TCheckBox>(QString::fromLatin1(entry.name), Panel3, {8, entry.top, 240, 24}, tabOrder++);
        box->SetCaption(QString::fromLatin1(entry.caption));
        box->SetChecked(entry.checked);
        this->*entry.field = box;
    }

    butErase = description.Add<TButton>(QStringLiteral("butErase"), Panel3, {8, 184, 137, 24}, 4);
    butErase->SetCaption(QStringLiteral("Erase Checked Regions"));
    butErase->OnClick = [this](TComponent *sender) { butEraseClick(sender); };

    CalRadios = description.Add<TRadioGroup>(QStringLiteral("CalRadios"), Panel3, {8, 104, 240, 72}, 5);
    CalRadios->SetCaption(QStringLiteral("DAC Calibration Area"));
    CalRadios->SetItems({QStringLiteral("Unchanged"), QStringLiteral("Quick Erase, Device Nonfunctional"),
                         QStringLiteral("Slow Uncalibrate (Recommended)")});
    CalRadios->SetItemIndex(2);
}

void TForm1::FormCreate(TComponent *)
{
    // Stack the upper panel's controls so that hiding CalRadios moves
    // butErase up under UserCheck.
    for (TControl *control : std::initializer_list<TControl *>{PNPCheck, FirmCheck, SNCheck, UserCheck, CalRadios, butErase})
        control->SetAlign(TAlign::alTop);
    butClose->SetAlign(TAlign::alLeft);
    butDump->SetAlign(TAlign::alClient);

    uint32_t deviceIndex = 0;
    if (!DiscoverDevice(deviceIndex)) {
        Application->ShowMainForm = false;
        Application->Terminate();
        return;
    }
    FillDevice(deviceIndex);
    Application->ProcessMessages();

    // A simulated erase must never pass for a real one.
    const QString simulated = UsbLibrary.Simulated() ? QStringLiteral(" (simulated)") : QString();
    SetCaption(Caption() + simulated);
    TMemoLines &lines = DeviceMemo->Lines();
    lines.Insert(0, QStringLiteral("Found ") + Device.ProductName + simulated);
    lines.Insert(1, QStringLiteral("SN: ") + Device.SerialText);
    lines.Insert(2, QStringLiteral("EEPROM Mode: ") + Device.ModeText);
    lines.Insert(3, QString());

    if (Application->ParamCount() > 0)
        memoDebug->SetVisible(true);
}

bool TForm1::DiscoverDevice(uint32_t &deviceIndex)
{
    for (;;) {
        deviceIndex = UsbLibrary.ResolveDeviceIndex(QIXUSB_SINGLE_DEVICE);
        if (deviceIndex != QIXUSB_NO_DEVICE)
            return true;
        DiscoveryMessage message = DiscoveryMessageFor(GetLastError());
        // Otherwise the user sees "none found" while the cause (another
        // blanko on the image, say) is only on standard error.
        const QString refusal = UsbLibrary.Refusal();
        if (!refusal.isEmpty())
            message.text += QStringLiteral("\n\nThe simulated device cannot be used: ") + refusal + QLatin1Char('.');
        if (MessageBox(message.text, message.caption, MB_RETRYCANCEL) != IDRETRY)
            return false;
        if (UsbLibrary.CloseDevice)
            for (uint32_t index = 0; index < 32; ++index)
                UsbLibrary.CloseDevice(index);
        UsbLibrary.GetDevices();
    }
}

void TForm1::FillDevice(uint32_t deviceIndex)
{
    Device.DeviceIndex = deviceIndex;

    char name[kNameBuffer] = {};
    uint32_t nameLength = kNameBuffer;
    uint32_t productId = 0;
    // A failed query is said on its line: what the library left behind is
    // no fact about the device (a serial of zeros reads as erased).
    if (const uint32_t result = UsbLibrary.QueryDeviceInfo(deviceIndex, &productId, &nameLength, name, nullptr, nullptr)) {
        Device.ProductName = QStringLiteral("product ") + UnknownText(result);
        Device.ProductKnown = false;
    } else {
        // A library may report more than it could have written, or a negative
        // count: keep within the buffer and stop at a terminating zero.
        const int32_t reported = std::clamp<int32_t>(int32_t(nameLength), 0, kNameBuffer);
        const auto length = qsizetype(strnlen(name, size_t(reported)));
        Device.ProductName = QString::fromLocal8Bit(name, length);
        Device.ProductID = productId;
        Device.DACChannels = DACChannelsForProduct(productId);
    }
    // An unknown product may have DAC channels: the choice stays offered.
    CalRadios->SetVisible(Device.DACChannels != 0 || !Device.ProductKnown);

    uint64_t serial = 0;
    const uint32_t serialResult = UsbLibrary.GetDeviceSerialNumber(deviceIndex, &serial);
    Device.SerialText = serialResult ? UnknownText(serialResult) : FormatSerialNumber(serial);

    uint8_t mode = 0xFF;
    uint32_t size = 1;
    const uint32_t modeResult = UsbLibrary.GenericVendorRead(deviceIndex, QIXUSB_EEPROM_REQUEST, 0, 0, &size, &mode);
    Device.ModeText = modeResult ? UnknownText(modeResult) : EEPROMModeText(mode);
}

void TForm1::butCloseClick(TComponent *)
{
    Close();
}

void TForm1::FormClose(TComponent *, TCloseAction &action)
{
    // A window that vanished mid-erase would invite unplugging a device
    // that is still being written: the window stays until the erase ends.
    if (!m_busy)
        return;
    action = TCloseAction::caNone;
    if (!m_closeWhenDone)
        Log(QStringLiteral("The program will close when the erase ends."));
    m_closeWhenDone = true;
}

std::vector<uint8_t> TForm1::RandomBlock(uint16_t start, uint16_t length)
{
    // A fresh generator seeded from the system's entropy source for every block.
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> block(length);
    for (uint8_t &value : block)
        value = uint8_t(byte(generator));
    DebugLog(QStringLiteral("@") + IntToHex(start, 4) + QStringLiteral(" := ") + BytesToHex(block));
    return block;
}

bool TForm1::EraseRegion(uint16_t start, uint16_t length)
{
    struct Pass
    {
        const char *logLine;
        int fill; // -1: random
    };
    static constexpr Pass kPasses[] = {
        {" ... pass 1 of 4 (random)", -1},
        {" ... pass 2 of 4 (zeros)", 0x00},
        {" ... pass 3 of 4 (ones)", 0xFF},
        {" ... pass 4 of 4 (factory state)", kFactoryByte},
    };
    for (size_t pass = 0; pass < std::size(kPasses); ++pass) {
        const std::vector<uint8_t> block = kPasses[pass].fill < 0 ? RandomBlock(start, length)
                                                                  : std::vector<uint8_t>(length, uint8_t(kPasses[pass].fill));
        Log(QString::fromLatin1(kPasses[pass].logLine));
        Check(UsbLibrary.GenericVendorWrite(Device.DeviceIndex, QIXUSB_EEPROM_REQUEST, start, 0, length, block.data()),
              QStringLiteral("pass %1 of 4").arg(pass + 1));
        if (pass + 1 < std::size(kPasses))
            Application->ProcessMessages();
    }
    return Verify(start, std::vector<uint8_t>(length, kFactoryByte));
}

bool TForm1::Verify(uint16_t start, const std::vector<uint8_t> &expected)
{
    // A write-protected EEPROM accepts every write and keeps its bytes: only
    // reading back tells an erase from none.
    std::vector<uint8_t> read(expected.size());
    uint32_t count = uint32_t(read.size());
    if (!Check(UsbLibrary.GenericVendorRead(Device.DeviceIndex, QIXUSB_EEPROM_REQUEST, start, 0, &count, read.data()),
               QStringLiteral("verify")))
        return false;
    const QString where = QStringLiteral("@") + IntToHex(start, 4);
    QString problem;
    if (count < read.size()) {
        problem = QStringLiteral("incomplete at %1: %2 of %3 bytes read").arg(IntToHex(start, 4)).arg(count).arg(read.size());
    } else {
        const auto [want, got] = std::mismatch(expected.begin(), expected.end(), read.begin());
        if (want == expected.end()) {
            DebugLog(where + QStringLiteral(" verified: %1 byte(s) as written").arg(read.size()));
            return true;
        }
        problem = QStringLiteral("failed at %1: expected %2, read %3")
                      .arg(IntToHex(uint32_t(start + (want - expected.begin())), 4), IntToHex(*want, 2), IntToHex(*got, 2));
    }
    DebugLog(where + QStringLiteral(" verify ") + problem);
    Fail(QStringLiteral("Verify ") + problem);
    return false;
}

void TForm1::butEraseClick(TComponent *)
{
    if (m_busy)
        return;
    {
        struct BusyScope
        {
            bool &busy;
            ~BusyScope() { busy = false; }
        } scope{m_busy};
        m_busy = true;
        EraseChecked();
    }
    if (m_closeWhenDone)
        Close();
}

void TForm1::EraseChecked()
{
    m_failures = 0;
    if (memoDebug->Visible())
        memoDebug->Lines().Clear();
    try {
        EraseRegions();
        if (CalRadios->Visible())
            EraseDacStore();
    } catch (const TDeviceDisconnected &) {
        Verdict(QStringLiteral("Erase incomplete: the device was disconnected."));
        return;
    }
    Verdict(m_failures == 0 ? QStringLiteral("Done.") : QStringLiteral("Erase incomplete: %1 step(s) failed.").arg(m_failures));
}

void TForm1::Verdict(const QString &line)
{
    Log(line);
    // A screen reader follows the focus, not a log: the focus goes to the
    // verdict's line, which the reader speaks with the log's name. A failed
    // step's own line stands just above it. Only while a reader listens, so
    // that nobody else sees the focus leave the Erase button. A moment
    // later, the caret already on that line: Orca reads the log's caret
    // moves after the fact, and one it read with the focus already there
    // would take the focus over silently.
    if (!QAccessible::isActive())
        return;
    // The log's lines end with a line break: the verdict is the last line
    // with text.
    QTextCursor cursor(DeviceMemo->document()->lastBlock());
    while (cursor.block().text().isEmpty() && cursor.movePosition(QTextCursor::PreviousBlock))
        ;
    DeviceMemo->setTextCursor(cursor);
    QTimer::singleShot(kVerdictFocusDelayMs, DeviceMemo, [memo = DeviceMemo] { memo->setFocus(Qt::OtherFocusReason); });
}

void TForm1::EraseRegions()
{
    // The top lines show what the device holds, so they change only when
    // the region that decides them read back as erased.
    if (PNPCheck->Checked()) {
        Log(QString::fromLatin1(kPlugAndPlay.logLine));
        if (EraseRegion(kPlugAndPlay.start, kPlugAndPlay.length))
            SetModeText(EEPROMModeText(kFactoryByte));
    }
    if (FirmCheck->Checked()) {
        Log(QString::fromLatin1(kBulkArea.logLine));
        EraseRegion(kBulkArea.start, kBulkArea.length);
        // The mode byte must not announce a firmware image that is gone.
        if (Device.ModeText == EEPROMModeText(0xC2) && !PNPCheck->Checked()) {
            const uint8_t plain = 0xC0;
            if (Check(UsbLibrary.GenericVendorWrite(Device.DeviceIndex, QIXUSB_EEPROM_REQUEST, 0, 0, 1, &plain),
                      QStringLiteral("mode byte write"))
                && Verify(0, {plain}))
                SetModeText(EEPROMModeText(plain));
        }
    }
    if (SNCheck->Checked()) {
        Log(QString::fromLatin1(kSerialNumber.logLine));
        if (EraseRegion(kSerialNumber.start, kSerialNumber.length)) {
            Device.SerialText = FormatSerialNumber(0);
            SetDeviceLine(1, QStringLiteral("SN: ") + Device.SerialText);
        }
    }
    if (UserCheck->Checked()) {
        Log(QString::fromLatin1(kUserArea.logLine));
        EraseRegion(kUserArea.start, kUserArea.length);
    }
}

void TForm1::EraseDacStore()
{
    // Without the product its channels are unknown: guessing "none" would
    // leave the calibration store as it was and still end "Done.".
    if (!Device.ProductKnown) {
        if (CalRadios->ItemIndex() == 1 || CalRadios->ItemIndex() == 2)
            Fail(QStringLiteral("DAC Calibration Area not erased: the product is unknown."));
        return;
    }
    auto eraseSector = [this](int sector) {
        Check(UsbLibrary.FlashEraseSector(Device.DeviceIndex, uint32_t(sector)),
              QStringLiteral("erase of DAC sector %1").arg(sector));
    };
    switch (CalRadios->ItemIndex()) {
    case 1:
        Log(QStringLiteral("Erasing DAC Calibration Area..."));
        for (int sector = 0; sector < kDacSectors; ++sector)
            eraseSector(sector);
        break;
    case 2:
        // Channel c keeps its calibration in sectors 2c and 2c+1.
        for (int channel = 0; channel < kDacChannelSlots; ++channel) {
            if (channel < Device.DACChannels) {
                Log(QStringLiteral("Uncalibrating DAC %1...").arg(channel));
                Check(UsbLibrary.DACSetChannelCal(Device.DeviceIndex, uint32_t(channel), "1TO1"),
                      QStringLiteral("uncalibration of DAC %1").arg(channel));
                // The device is busy writing the table; give it just over 4 s.
                Application->ProcessMessagesUntil(GetTickCount() + kUncalibrateWaitMs);
            } else {
                if (channel == Device.DACChannels)
                    Log(QStringLiteral("Quick Erasing Unused DAC Calibration..."));
                eraseSector(2 * channel);
                eraseSector(2 * channel + 1);
            }
        }
        break;
    default:
        break;
    }
}

void TForm1::butDumpClick(TComponent *)
{
    if (m_busy)
        return;
    memoDebug->SetVisible(true);
    std::vector<uint8_t> buffer(QIXUSB_EEPROM_SIZE, 0);
    uint32_t count = QIXUSB_EEPROM_SIZE;
    const uint32_t result = UsbLibrary.GenericVendorRead(Device.DeviceIndex, QIXUSB_EEPROM_REQUEST, 0, 0, &count, buffer.data());
    TMemoLines &lines = memoDebug->Lines();
    if (result != 0) {
        lines.Add(QStringLiteral("error ") + IntToHex(result, 2) + QStringLiteral(" during dump"));
        return;
    }
    // A short read must not pass for an erased EEPROM: show only what came back.
    const size_t delivered = std::min<size_t>(count, buffer.size());
    lines.Add(BytesToHex(std::span(buffer).first(delivered)));
    if (delivered < buffer.size())
        lines.Add(QStringLiteral("dump incomplete: %1 of %2 bytes read").arg(delivered).arg(buffer.size()));
}

void TForm1::Log(const QString &line)
{
    DeviceMemo->Lines().Add(line);
}

void TForm1::DebugLog(const QString &line)
{
    if (memoDebug->Visible())
        memoDebug->Lines().Add(line);
}

void TForm1::Fail(const QString &line)
{
    ++m_failures;
    Log(line);
}

bool TForm1::Check(uint32_t result, const QString &what)
{
    if (result == 0)
        return true;
    Fail(QStringLiteral("error ") + DeviceErrorText(result) + QStringLiteral(" during ") + what);
    if (result == QIXUSB_ERROR_NOT_CONNECTED)
        throw TDeviceDisconnected();
    return false;
}

void TForm1::SetModeText(const QString &text)
{
    Device.ModeText = text;
    SetDeviceLine(2, QStringLiteral("EEPROM Mode: ") + Device.ModeText);
}

void TForm1::SetDeviceLine(int index, const QString &line)
{
    // The memo is editable: a user who deleted its top lines must not stop
    // an erase half way, so a missing line is added instead.
    TMemoLines &lines = DeviceMemo->Lines();
    if (index < lines.Count())
        lines.Set(index, line);
    else
        lines.Add(line);
}

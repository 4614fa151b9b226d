// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

#include <cstdint>
#include <vector>

class TBevel;
class TButton;
class TCheckBox;
class TDescription;
class TMemo;
class TPanel;
class TRadioGroup;
class TStatusBar;

// The eraser's only window: finds the single connected device when it is
// created, then erases the ticked EEPROM regions and the DAC calibration
// store, or shows the whole EEPROM in hex.
class TForm1 : public TForm
{
public:
    explicit TForm1(TComponent *owner);

    TMemo *DeviceMemo;
    TStatusBar *StatusBar1;
    TPanel *Panel1;
    TMemo *memoDebug;
    TPanel *Panel2;
    TBevel *Bevel1;
    TButton *butClose;
    TButton *butDump;
    TPanel *Panel3;
    TCheckBox *PNPCheck;
    TCheckBox *FirmCheck;
    TCheckBox *SNCheck;
    TCheckBox *UserCheck;
    TButton *butErase;
    TRadioGroup *CalRadios;

    void FormCreate(TComponent *sender);
    void FormClose(TComponent *sender, TCloseAction &action);
    void butCloseClick(TComponent *sender);
    void butEraseClick(TComponent *sender);
    void butDumpClick(TComponent *sender);

    // Overwrites a region four times (random, zeros, ones, zeros), then
    // reads it back; true when it holds the factory state.
    bool EraseRegion(uint16_t start, uint16_t length);
    std::vector<uint8_t> RandomBlock(uint16_t start, uint16_t length);

private:
    void CreateComponents(TDescription &description);
    // Asks for the single device until one is found; false when the user gives up.
    bool DiscoverDevice(uint32_t &deviceIndex);
    void FillDevice(uint32_t deviceIndex);
    void EraseChecked();
    void EraseRegions();
    void EraseDacStore();
    // Reads back what was written from start; a difference is a failure.
    bool Verify(uint16_t start, const std::vector<uint8_t> &expected);
    void Log(const QString &line);
    // To memoDebug while it is shown, as the debug log always goes.
    void DebugLog(const QString &line);
    void Fail(const QString &line);
    // The erase's last line, which a screen reader is taken to.
    void Verdict(const QString &line);
    // Logs a failed device call; true when the call succeeded. A device
    // that has gone ends the erase (TDeviceDisconnected).
    bool Check(uint32_t result, const QString &what);
    void SetModeText(const QString &text);
    void SetDeviceLine(int index, const QString &line);

    // Message processing during an erase lets clicks through; they must not
    // start a second, interleaved erase or dump.
    bool m_busy = false;
    // Set by a close asked for during an erase, which the erase's end carries out.
    bool m_closeWhenDone = false;
    int m_failures = 0;
};

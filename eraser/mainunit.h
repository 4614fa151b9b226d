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
    void butCloseClick(TComponent *sender);
    void butEraseClick(TComponent *sender);
    void butDumpClick(TComponent *sender);

    // Overwrites a region four times (random, zeros, ones, zeros); true when
    // the last write, which leaves the factory state, succeeded.
    bool EraseRegion(uint16_t start, uint16_t length);
    std::vector<uint8_t> RandomBlock(uint16_t start, uint16_t length);

private:
    void CreateComponents(TDescription &description);
    // Asks for the single device until one is found; false when the user gives up.
    bool DiscoverDevice(uint32_t &deviceIndex);
    void FillDevice(uint32_t deviceIndex);
    void EraseDacStore();
    void Log(const QString &line);
    // Logs a failed device call; true when the call succeeded.
    bool Check(uint32_t result, const QString &what);
    void SetModeText(const QString &text);
    void SetDeviceLine(int index, const QString &line);

    // Message processing during an erase lets clicks through; they must not
    // start a second, interleaved erase or dump.
    bool m_busy = false;
    int m_failures = 0;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "guideform.h"

#include <QString>

#include <cstdint>

class TBoardHighlight;
class TBoardImage;
class TButton;
class TControl;
class TMemo;
class TRadioPanel;

// The setup guide's main window for the PCI-AD8 analog input card: the
// card's photograph with a calibration circle over its two trimmers and an
// options circle over its input connector. The calibration popup holds the
// channel readings, a Start/Stop button and a hint, registered with the
// supporter as one calibration control set; the supporter lists the cards
// that the PCI driver library finds.
class TPciMainForm : public TGuideForm
{
public:
    explicit TPciMainForm(TComponent *owner);

    // The card photograph the window shows, a resource of the program.
    static constexpr const char *Photograph = ":/board/pciboard.jpg";

    TBoardImage *BoardImage1;
    TBoardHighlight *CalHighlight;
    TBoardHighlight *InputHighlight;
    TRadioPanel *CalPanel;
    // Hidden at every pass of a calibration.
    TControl *CalHint;
    TMemo *ChannelMemo;
    TButton *CalButton;
    TRadioPanel *InputPanel;

    // One line per card the driver library reports.
    QString SetSupGetCardString(TComponent *sender, int32_t cardIndex);
    // The reading of one input. A found card answers; without one every
    // channel stays bad, and the supporter offers to try again.
    QString SetSupGetCalibString(TComponent *sender, uint8_t channel, bool &itsAllBad);
    // The Start button: begins reading the channels ten times a second.
    void SetSupStartButtonClick(TComponent *sender);
};

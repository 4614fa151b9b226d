// SPDX-License-Identifier: MIT
#pragma once

#include "guideform.h"

class TBoardHighlight;
class TBoardImage;
class TLabel;
class TRadioButton;
class TRadioPanel;
class TThreeJumper;

// The setup guide's main window for the USB-RV2096: the board photograph
// with its highlight circles, the radio panels they pop up, the pull-up
// jumper kept in step with its radio buttons, and the setup supporter with
// the product's identity, built from the stored description of the board.
class TMainForm : public TGuideForm
{
public:
    explicit TMainForm(TComponent *owner);

    // The board photograph the window shows, a resource of the program.
    static constexpr const char *Photograph = ":/board/board.jpg";

    TBoardImage *BoardImage1;
    TBoardHighlight *PullHighlight;
    TRadioPanel *PullPanel;
    TThreeJumper *PullJumper;
    TLabel *Label13;
    TLabel *Label14;
    TRadioButton *PullUpRadio;
    TRadioButton *PullDownRadio;
    TLabel *Label4;
    TRadioButton *PullNoRadio;
    TBoardHighlight *USBHighlight;
    TBoardHighlight *DataHighlight0;
    TRadioPanel *USBPanel;
    TRadioPanel *DataPanel;
    TRadioPanel *LEDPanel;
    TBoardHighlight *DataHighlight1;
    TBoardHighlight *DataHighlight;
    TBoardHighlight *LedHighlight;

    // Jumper state to radio buttons, after the click has moved the cap.
    void PullJumperClick(TComponent *sender);
    // Radio buttons to jumper state, through the jumper's setter.
    void PullRadioClick(TComponent *sender);
    // Tells a screen reader where the jumper's cap sits and what it selects.
    void DescribePullJumper();
};

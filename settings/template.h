// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TBoardHighlight;
class TBoardImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioButton;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;

// The setup guide's main window: the board photograph with its highlight
// circles, the radio panels they pop up, the pull-up jumper kept in step
// with its radio buttons, the main menu, and the setup supporter with the
// product's identity, built from the stored description of the board.
class TMainForm : public TForm
{
public:
    explicit TMainForm(TComponent *owner);

    TMainMenu *MainMenu1;
    TMenuItem *File1;
    TMenuItem *Help1;
    TMenuItem *Howtousethisprogram1;
    TMenuItem *Exit2;
    TMenuItem *TechnicalSupport1;
    TBoardImage *BoardImage1;
    TBoardHighlight *PullHighlight;
    TRadioPanel *PullPanel;
    TThreeJumper *PullJumper;
    TLabel *Label13;
    TLabel *Label14;
    TSetupSupporter *SetSup;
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

    // The Help menu shows the supporter's windows; before they are built
    // (at the first idle moment) these do nothing.
    void Howtousethisprogram1Click(TComponent *sender);
    void Closehelpdialog1Click(TComponent *sender);
    // Shows the installed-cards window, when the supporter made one.
    void DisplayClick(TComponent *sender);
    void Exit2Click(TComponent *sender);
    void TechnicalSupport1Click(TComponent *sender);
    // Jumper state to radio buttons, after the click has moved the cap.
    void PullJumperClick(TComponent *sender);
    // Leaves the supporter's set-up to the first idle moment, when the
    // window, its menu and its board image are complete.
    void FormCreate(TComponent *sender);
    // Radio buttons to jumper state, through the jumper's setter.
    void PullRadioClick(TComponent *sender);
};

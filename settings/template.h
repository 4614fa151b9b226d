// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TBoardImage;
class TMainMenu;
class TMenuItem;

// The setup guide's main window: the board photograph and the main menu,
// built from the stored description of the board.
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

    void Exit2Click(TComponent *sender);
};

// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TDescription;
class TMainMenu;
class TMenuItem;
class TSetupSupporter;

// The window that every board description of the setup guide builds on:
// the form's stored values, the main menu with its File and Help commands,
// and the setup supporter with the maker's identity and the handlers that
// show its windows. A description calls DescribeWindow first, then adds its
// board, then calls DescribeSupporter and gives the supporter the product's
// own values.
class TGuideForm : public TForm
{
public:
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *File1 = nullptr;
    TMenuItem *Help1 = nullptr;
    TMenuItem *Howtousethisprogram1 = nullptr;
    TMenuItem *Exit2 = nullptr;
    TMenuItem *TechnicalSupport1 = nullptr;
    TSetupSupporter *SetSup = nullptr;

    // The Help menu shows the supporter's windows; before they are built
    // (at the first idle moment) these do nothing.
    void Howtousethisprogram1Click(TComponent *sender);
    void Closehelpdialog1Click(TComponent *sender);
    // Shows the installed-cards window, when the supporter made one.
    void DisplayClick(TComponent *sender);
    void Exit2Click(TComponent *sender);
    void TechnicalSupport1Click(TComponent *sender);
    // Leaves the supporter's set-up to the first idle moment, when the
    // window, its menu and its board image are complete.
    void FormCreate(TComponent *sender);

protected:
    using TForm::TForm;

    // The form's values and the main menu, first in the stored order.
    void DescribeWindow(TDescription &description);
    // The supporter, last in the stored order, with the maker's name and
    // support telephone; OnCreate set to FormCreate.
    void DescribeSupporter(TDescription &description);
};

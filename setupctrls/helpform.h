// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TButton;
class TLabel;
class TRichEdit;

// The help window, built in code: a stay-on-top window centred on the main
// window with a title, the instruction page and a Start button. It is fitted
// to its controls, then enlarged for screens bigger than 800 x 450 (never
// shrunk), the page growing with it and the button staying centred at the
// bottom.
class THelpForm : public TForm
{
public:
    // page: the instruction page as RTF.
    THelpForm(TComponent *owner, const QByteArray &page);

    TRichEdit *HelpRich = nullptr;
    TLabel *HelpLabel = nullptr;
    TButton *StartButton = nullptr;

    // Start (and Esc): hides the window and starts the tour of the board at
    // the main window's first board image, whose first circle's popup opens
    // pinned. Without a board image it only hides the window.
    void StartButtonClick(TComponent *sender);

private:
    void ScaleForScreen();
};

// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TButton;
class TMemo;

// The window that lists the maker's cards installed in the computer, one
// line per card: a stay-on-top window at the system's default place, on
// screen from the moment it is made, holding the lines in a read-only memo
// that grows with the window and a Close button (also Esc) under it. The
// setup supporter builds it only when its host asks for the listing, and
// gives the button its click handler.
class TPCIForm : public TForm
{
public:
    TPCIForm(TComponent *owner, const QString &cardName);

    TMemo *PCIMemo = nullptr;
    TButton *CloseButton = nullptr;
};

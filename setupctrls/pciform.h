// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TButton;
class TMemo;

// The window that lists the maker's cards installed in the computer, one
// line per card. The setup supporter builds it only when its host asks for
// the listing.
class TPCIForm : public TForm
{
public:
    using TForm::TForm;

    TMemo *PCIMemo = nullptr;
    TButton *CloseButton = nullptr;
};

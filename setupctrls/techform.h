// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class TButton;
class TMemo;

// The technical-support text: how to reach the maker, in two paragraphs
// separated by an empty line (CR LF line breaks).
QString TechSupportText(const QString &companyName, const QString &callHow);

// The technical-support window, built in code: a stay-on-top window at the
// system's default place holding the text in a read-only memo that grows
// with the window, and a Close button (also Esc) centred under it. The
// setup supporter gives the button its click handler.
class TTechForm : public TForm
{
public:
    TTechForm(TComponent *owner, const QString &text);

    TMemo *TechMemo = nullptr;
    TButton *CloseButton = nullptr;
};

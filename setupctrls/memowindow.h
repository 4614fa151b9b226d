// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class TButton;
class TForm;
class TMemo;

// The supporter's text windows (technical support, installed cards) are one
// shape: a read-only memo with a vertical scroll bar and a Close button
// below it that Esc presses and the keyboard starts on.
struct TMemoWindowControls
{
    TMemo *Memo;
    TButton *CloseButton;
};

// Adds the memo (at 8, 8, 305 x 89) and the Close button (73 x 25, 105 down,
// at closeLeft) to the window, named memoName and "CloseButton".
TMemoWindowControls AddMemoWindowControls(TForm *window, const QString &memoName, const QString &accessibleName,
                                          int closeLeft);
// Drops the margin the controls were placed with, so the memo goes to the
// client origin and the window just holds them; then the memo grows with the
// window and the button keeps its distance from the bottom.
void FitMemoWindow(TForm *window, const TMemoWindowControls &controls);

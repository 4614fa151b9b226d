// SPDX-License-Identifier: MIT
#pragma once

#include <QShortcut>

class QMenuBar;

// F10 opens the first menu of a window's menu bar, as it does in GNOME and
// Windows programs; Alt alone still moves into the bar as Qt has it. Works
// while the bar's window is active. Owned by the menu bar.
class TMenuBarKey : public QShortcut
{
public:
    explicit TMenuBarKey(QMenuBar *bar);
};

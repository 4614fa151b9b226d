// SPDX-License-Identifier: MIT
#pragma once

#include <QShortcut>

class QWidget;

// F6 in a secondary window gives the keyboard back to the application's
// main window, whose menus and circles so become reachable again, the way
// F6 moves between the parts of a window in GNOME programs. The window stays
// open. Owned by the window it serves.
class TMainWindowKey : public QShortcut
{
public:
    explicit TMainWindowKey(QWidget *window);
};

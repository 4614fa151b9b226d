// SPDX-License-Identifier: MIT
#include "mainwindowkey.h"

#include "application.h"
#include "form.h"

// Looks the main window up at each F6 press, so a missing application or form makes the key do
// nothing.
TMainWindowKey::TMainWindowKey(QWidget *window) : QShortcut(QKeySequence(Qt::Key_F6), window)
{
    QObject::connect(this, &QShortcut::activated, [] {
        if (TForm *main = Application ? Application->MainForm() : nullptr) {
            main->raise();
            main->activateWindow();
        }
    });
}

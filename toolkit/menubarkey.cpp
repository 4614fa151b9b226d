// SPDX-License-Identifier: MIT
#include "menubarkey.h"

#include <QAction>
#include <QMenuBar>

// Looks through the bar's actions afresh at each activation and opens the first visible, enabled
// one; with none, nothing happens.
TMenuBarKey::TMenuBarKey(QMenuBar *bar) : QShortcut(QKeySequence(Qt::Key_F10), bar)
{
    QObject::connect(this, &QShortcut::activated, bar, [bar] {
        for (QAction *menu : bar->actions())
            if (menu->isVisible() && menu->isEnabled()) {
                bar->setActiveAction(menu);
                return;
            }
    });
}

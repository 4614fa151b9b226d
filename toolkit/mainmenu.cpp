// SPDX-License-Identifier: MIT
#include "mainmenu.h"

#include "menubarkey.h"
#include "menuitem.h"

#include <QMenuBar>

TMainMenu::TMainMenu(TComponent *owner) : TComponent(owner), m_bar(new QMenuBar), m_items(new TMenuItem(this))
{
    m_items->m_bar = m_bar.data();
    new TMenuBarKey(m_bar);
}

TMainMenu::~TMainMenu()
{
    // The form that shows the bar may already have taken it down with itself.
    delete m_bar;
}

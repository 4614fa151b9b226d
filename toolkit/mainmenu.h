// SPDX-License-Identifier: MIT
#pragma once

#include "component.h"

#include <QMenuBar>
#include <QPointer>

class TMenuItem;

// The menu bar of a form: its root item's entries are the bar's menus.
class TMainMenu : public TComponent
{
public:
    explicit TMainMenu(TComponent *owner);
    ~TMainMenu() override;

    TMenuItem *Items() const { return m_items; }
    QMenuBar *MenuBar() const { return m_bar; }

private:
    QPointer<QMenuBar> m_bar;
    TMenuItem *m_items;
};

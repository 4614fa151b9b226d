// SPDX-License-Identifier: MIT
#pragma once

#include "component.h"

#include <QPointer>

#include <vector>

class QAction;
class QMenu;
class QWidget;

// One entry of a menu: a command, or a submenu once it has items of its own.
// Captions mark their accelerator with "&" ("&&" shows one ampersand).
class TMenuItem : public TComponent
{
public:
    explicit TMenuItem(TComponent *owner);
    ~TMenuItem() override;

    QString Caption() const;
    void SetCaption(const QString &caption);
    // The check mark is the program's alone: choosing the entry leaves it be.
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    TMenuItem *Parent() const { return m_parent; }
    int Count() const { return int(m_items.size()); }
    TMenuItem *Items(int index) const { return m_items.at(size_t(index)); }
    int IndexOf(const TMenuItem *item) const;
    void Add(TMenuItem *item) { Insert(Count(), item); }
    // Throws std::out_of_range for an index outside 0..Count().
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);

    // Runs OnClick, as choosing the entry does; choosing it also shows
    // whatever OnClick throws in the standard error box.
    void Click();
    TNotifyEvent OnClick;

    QAction *Action() const { return m_action; }

private:
    friend class TMainMenu;
    // The widget that shows this item's entries: its submenu, or the menu bar
    // for the root item of a main menu.
    QWidget *EntryContainer();

    QAction *m_action;
    QPointer<QMenu> m_submenu;
    QPointer<QWidget> m_bar;
    TMenuItem *m_parent = nullptr;
    std::vector<TMenuItem *> m_items;
    bool m_checked = false;
};

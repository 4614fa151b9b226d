// SPDX-License-Identifier: MIT
#include "menuitem.h"

#include <QAction>
#include <QMenu>

#include "application.h"

#include <algorithm>
#include <stdexcept>

TMenuItem::TMenuItem(TComponent *owner) : TComponent(owner), m_action(new QAction)
{
    QObject::connect(m_action, &QAction::triggered, [this] {
        // Qt has just flipped a checkable entry's mark; only the program sets it.
        m_action->setChecked(m_checked);
        CallGuarded([this] { Click(); });
    });
}

TMenuItem::~TMenuItem()
{
    for (TMenuItem *item : m_items)
        item->m_parent = nullptr;
    if (m_parent)
        m_parent->Remove(this);
    delete m_action;
    delete m_submenu;
}

QString TMenuItem::Caption() const
{
    return m_action->text();
}

void TMenuItem::SetCaption(const QString &caption)
{
    m_action->setText(caption);
}

void TMenuItem::SetChecked(bool checked)
{
    m_checked = checked;
    // Only a marked entry shows a mark's box, as in the classic menus; one
    // that lost its mark looks like those never marked.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

bool TMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void TMenuItem::SetEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

int TMenuItem::IndexOf(const TMenuItem *item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("Menu index out of range");
    if (item->m_parent)
        item->m_parent->Remove(item);
    QWidget *container = EntryContainer();
    QAction *before = index < Count() ? m_items[size_t(index)]->m_action : nullptr;
    container->insertAction(before, item->m_action);
    m_items.insert(m_items.begin() + index, item);
    item->m_parent = this;
}

void TMenuItem::Remove(TMenuItem *item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    item->m_parent = nullptr;
    if (QWidget *container = m_bar ? m_bar.data() : m_submenu.data())
        container->removeAction(item->m_action);
}

void TMenuItem::Click()
{
    // Copied, so that a handler may replace or clear the event while it runs.
    if (const TNotifyEvent handler = OnClick)
        handler(this);
}

QWidget *TMenuItem::EntryContainer()
{
    if (m_bar)
        return m_bar;
    if (!m_submenu) {
        m_submenu = new QMenu;
        m_action->setMenu(m_submenu);
    }
    return m_submenu;
}

// SPDX-License-Identifier: MIT
#include "radiogroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TRadioGroup::TRadioGroup(TComponent *owner) : TWidgetControl<QGroupBox>(owner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *button : m_buttons)
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, this);
        layout()->addWidget(button);
        m_buttons << button;
        QObject::connect(button, &QAbstractButton::toggled, this, [this] { SetTabStop(); });
    }
    SetTabStop();
}

void TRadioGroup::SetTabStop()
{
    // One Tab stop for the group, on the choice that is set, as in GNOME and
    // Windows dialogs; the arrow keys move between the choices.
    const int stop = std::max(ItemIndex(), 0);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // Clearing a selection needs the buttons to stop excluding each other.
    for (QRadioButton *button : m_buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    SetTabStop();
}

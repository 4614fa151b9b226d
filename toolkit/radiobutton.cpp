// SPDX-License-Identifier: MIT
#include "radiobutton.h"

#include "application.h"

#include <QKeyEvent>

#include <algorithm>

// Routes clicks, arrow keys, program calls and Qt's own toggles into one sequence in
// CheckedChanged. SetChecked runs that sequence itself and masks the toggled signal with
// m_settingChecked, so it happens once per change. Turning siblings off re-enters SetChecked on
// each checked one, where the sequence ends after the focus policy.
TRadioButton::TRadioButton(TComponent *owner) : TWidgetControl<QRadioButton>(owner)
{
    // Qt's own exclusivity would turn siblings off behind our back, without
    // the events the programs rely on; SetChecked does it instead.
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    // Qt's own setChecked() and toggle(), which a screen reader's actions
    // may reach, take the same steps as SetChecked.
    QObject::connect(this, &QAbstractButton::toggled, [this](bool checked) {
        if (!m_settingChecked)
            CallGuarded([&] { CheckedChanged(checked); });
    });
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    m_settingChecked = true;
    setChecked(checked);
    // Cleared before the follow-up steps, so that an exception from OnClick cannot leave later
    // toggles ignored.
    m_settingChecked = false;
    CheckedChanged(checked);
}

void TRadioButton::CheckedChanged(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (!checked)
        return;
    if (Parent())
        for (TControl *sibling : Parent()->Controls())
            if (auto *radio = dynamic_cast<TRadioButton *>(sibling); radio && radio != this)
                radio->SetChecked(false);
    Click();
}

void TRadioButton::nextCheckState()
{
    CallGuarded([this] { SetChecked(true); });
}

void TRadioButton::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        QRadioButton::keyPressEvent(event);
        return;
    }
    const std::vector<TRadioButton *> group = Group();
    const auto self = std::find(group.begin(), group.end(), this);
    // Group leaves out hidden and disabled buttons and is empty without a parent; a button outside
    // it ignores the arrow keys.
    if (self == group.end())
        return;
    const int count = int(group.size());
    // Adding count keeps the dividend from going negative: of three buttons, Up on the first gives
    // (0 - 1 + 3) % 3 = 2, the last, and Down on the last gives 0.
    TRadioButton *target = group[size_t((int(self - group.begin()) + step + count) % count)];
    target->setFocus(Qt::TabFocusReason);
    target->SetChecked(true);
}

std::vector<TRadioButton *> TRadioButton::Group() const
{
    std::vector<TRadioButton *> group;
    if (!Parent())
        return group;
    for (TControl *sibling : Parent()->Controls())
        if (auto *radio = dynamic_cast<TRadioButton *>(sibling); radio && radio->isVisible() && radio->isEnabled())
            group.push_back(radio);
    // Stable, so buttons with equal TabOrder keep their order in Controls().
    std::stable_sort(group.begin(), group.end(),
                     [](const TRadioButton *a, const TRadioButton *b) { return a->TabOrder() < b->TabOrder(); });
    return group;
}

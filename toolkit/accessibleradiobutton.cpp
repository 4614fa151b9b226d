// SPDX-License-Identifier: MIT
#include "accessibleradiobutton.h"

#include "accessibletext.h"
#include "radiobutton.h"

// Answers a screen reader from the live button: the name comes from its caption, the state from
// Checked(), and both actions end in one click. Whatever it does not settle itself goes to
// QAccessibleWidget.
TAccessibleRadioButton::TAccessibleRadioButton(TRadioButton *button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{
}

TRadioButton *TAccessibleRadioButton::Button() const
{
    // The cast holds because the constructor accepts only a TRadioButton.
    return static_cast<TRadioButton *>(widget());
}

QString TAccessibleRadioButton::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins over the caption, and the base class returns it.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return WithoutAccelerator(Button()->Caption());
    return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleRadioButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->Checked();
    return state;
}

QStringList TAccessibleRadioButton::actionNames() const
{
    return {pressAction(), toggleAction()};
}

void TAccessibleRadioButton::doAction(const QString &actionName)
{
    // The click runs the same steps as the mouse's: only ever turning the
    // button on, its siblings off, then OnClick.
    if (actionName == pressAction() || actionName == toggleAction())
        Button()->click();
}

QStringList TAccessibleRadioButton::keyBindingsForAction(const QString &) const
{
    return {};
}

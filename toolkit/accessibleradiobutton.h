// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TRadioButton;

// A TRadioButton as a screen reader sees it: a radio button named by its
// caption. Qt's own interface would call it a check box, since it does its
// own exclusion, and its toggle action would call toggle(), which can turn a
// button off; here both actions click the button, as the mouse does.
class TAccessibleRadioButton : public QAccessibleWidget
{
public:
    explicit TAccessibleRadioButton(TRadioButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TRadioButton *Button() const;
};

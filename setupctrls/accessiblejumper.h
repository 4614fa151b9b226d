// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TThreeJumper;

// The jumper drawing as a screen reader sees it: a button, named as the
// program names it (e.g. "Pull-up jumper"), whose value says where the cap
// sits as the drawing shows it on screen. Its description is the one the
// program gives (what the position selects), or else that same place.
// Pressing steps the cap as a click does.
class TAccessibleJumper : public QAccessibleWidget
{
public:
    explicit TAccessibleJumper(TThreeJumper *jumper);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TThreeJumper *Jumper() const;
};

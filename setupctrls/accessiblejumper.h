// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TThreeJumper;

// The jumper drawing as a screen reader sees it: a button named as the
// program names it followed by what the program says of the cap's position
// (e.g. "Pull-up jumper, Cap over +5V and the middle pin: Pulled Up"), or
// else by where the cap sits. Its value and description say where the cap
// sits as the drawing shows it on screen. Pressing steps the cap as a click
// does.
class TAccessibleJumper : public QAccessibleWidget
{
public:
    explicit TAccessibleJumper(TThreeJumper *jumper);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TThreeJumper *Jumper() const;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TBoardHighlight;

// A highlight circle as a screen reader sees it: a check box at the
// circle's place on the screen, named by its Title and checked while its
// group's popup is pinned on screen. The description gives its category and
// what pressing does; pressing does what a click does. Linked circles each
// have one, pressing any of them opens the group's one popup, and the board
// image lists only the first of them.
class TAccessibleHighlight : public QAccessibleWidget
{
public:
    explicit TAccessibleHighlight(TBoardHighlight *circle);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TBoardHighlight *Circle() const;
};

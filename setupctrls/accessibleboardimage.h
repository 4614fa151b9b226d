// SPDX-License-Identifier: MIT
#pragma once

#include "accessiblecontainer.h"

class TBoardImage;

// The board photograph as a screen reader sees it: an image named by what
// it shows, the board's name from the window's setup supporter followed by
// " board" (e.g. "USB-RV2096 board"), whose children are the circles. Linked
// circles are one thing on the board, so only the first of each group is
// listed; it speaks and acts for the group.
class TAccessibleBoardImage : public TAccessibleContainer
{
public:
    explicit TAccessibleBoardImage(TBoardImage *image);

    QString text(QAccessible::Text t) const override;

protected:
    bool Listed(const QWidget *child) const override;
};

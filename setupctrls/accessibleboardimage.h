// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TBoardImage;

// The board photograph as a screen reader sees it: an image named by what
// it shows, the board's name from the window's setup supporter followed by
// " board" (e.g. "USB-RV2096 board"), whose children are the circles.
class TAccessibleBoardImage : public QAccessibleWidget
{
public:
    explicit TAccessibleBoardImage(TBoardImage *image);

    QString text(QAccessible::Text t) const override;
};

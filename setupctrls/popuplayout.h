// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// Where a highlight popup's own controls go in a client area of the given
// size: from the bottom up the status bar, a row of three buttons and the
// text memo, which stretches up to 1 pixel below a panel of height
// clientHeight - memoHeight - 51 at the top.
struct TPopupLayout
{
    QRect Status;
    QRect Previous;
    QRect Next; // centred; halving truncates toward zero
    QRect Done;
    QRect Memo;
};

TPopupLayout PopupLayout(int clientWidth, int clientHeight, int memoHeight);

// SPDX-License-Identifier: MIT
#include "popuplayout.h"

namespace {
constexpr int kStatusHeight = 19;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
// Between the window's edges, the buttons and the memo.
constexpr int kGap = 6;
} // namespace

TPopupLayout PopupLayout(int clientWidth, int clientHeight, int memoHeight)
{
    // The buttons sit directly on the status bar, with no gap: a client height of 200 gives 200 -
    // 19 - 25 = 156.
    const int buttonTop = clientHeight - kStatusHeight - kButtonHeight;
    TPopupLayout layout;
    layout.Status = QRect(0, clientHeight - kStatusHeight, clientWidth, kStatusHeight);
    layout.Previous = QRect(kGap, buttonTop, kButtonWidth, kButtonHeight);
    layout.Next = QRect((clientWidth - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    layout.Done = QRect(clientWidth - kButtonWidth - kGap, buttonTop, kButtonWidth, kButtonHeight);
    // The gap is taken once below the memo and once at each side: with buttonTop 156 and
    // memoHeight 58 it runs from 92 up to 150.
    layout.Memo = QRect(kGap, buttonTop - memoHeight - kGap, clientWidth - 2 * kGap, memoHeight);
    return layout;
}

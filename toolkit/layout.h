// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

// The geometry rules of the window toolkit as pure functions: the controls
// call them, and tests check them with the numbers the windows are built from.
// Integer halving truncates toward zero throughout.

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;

// Size limits of a control's outer size; 0 means no limit.
struct TSizeConstraints
{
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;

    QSize Apply(QSize size) const;
    bool operator==(const TSizeConstraints &) const = default;
};

namespace Layout {

struct AlignItem
{
    TAlign align = TAlign::alNone;
    QRect bounds;
};

// Places aligned controls inside area: top, bottom, left and right ones in
// turn, each group in the order of their current positions, then alClient
// ones over what is left. On equal positions the item at causeIndex (the
// control whose change caused the realignment) goes first. Items that are
// alNone keep their bounds. Returns the new bounds in item order.
std::vector<QRect> AlignBounds(const QRect &area, const std::vector<AlignItem> &items, int causeIndex = -1);

// Where an anchored control goes when its parent's client area changes from
// the size it had when the control was placed (origin) to a new one. An edge
// anchored to the parent keeps its distance from that edge; with both edges
// of an axis anchored the control stretches; with neither, its centre keeps
// its proportional place, so a centred control stays centred.
QRect AnchoredBounds(const QRect &origin, TAnchors anchors, QSize originParent, QSize parent);

// The smallest rectangle holding all the given ones (empty when none).
QRect BoundingBox(const std::vector<QRect> &rects);

// Moves a window so that it lies on the screen: a negative Left or Top
// becomes 0, else one that would stick out past the right or bottom edge is
// moved back to touch it.
QPoint KeptOnScreen(const QRect &window, QSize screen);

} // namespace Layout

// SPDX-License-Identifier: MIT
#include "layout.h"

#include <algorithm>

// Computes where controls go, working only on the rectangles and sizes passed in and keeping no
// state between calls. Size limits are applied to one size at a time; alignment carves strips off
// a shrinking area; anchoring and the on-screen rule treat the horizontal and vertical axes
// separately with one shared helper each. Edges are handled as start plus length, so right and
// bottom are exclusive.
QSize TSizeConstraints::Apply(QSize size) const
{
    int width = size.width();
    int height = size.height();
    if (MaxWidth > 0)
        width = std::min(width, MaxWidth);
    if (MaxHeight > 0)
        height = std::min(height, MaxHeight);
    // The minimum comes last and so wins over a smaller maximum: with MinWidth 100 and MaxWidth 80
    // the width is 100.
    return QSize(std::max(width, MinWidth), std::max(height, MinHeight));
}

namespace Layout {

std::vector<QRect> AlignBounds(const QRect &area, const std::vector<AlignItem> &items, int causeIndex)
{
    std::vector<QRect> result;
    result.reserve(items.size());
    for (const AlignItem &item : items)
        result.push_back(item.bounds);

    int left = area.left();
    int top = area.top();
    // Not area.right(), which in QRect is left + width - 1 and would lose a pixel.
    int right = area.left() + area.width();
    int bottom = area.top() + area.height();

    auto inOrder = [&](TAlign align, auto key) {
        std::vector<int> indexes;
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].align == align)
                indexes.push_back(i);
        // Keys come from the bounds passed in, not from result, so placing one item cannot reorder
        // the rest. Being stable, the sort leaves other ties in item order.
        std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
            const int ka = key(items[size_t(a)].bounds);
            const int kb = key(items[size_t(b)].bounds);
            // A strict order: the cause never goes before itself.
            return ka < kb || (ka == kb && a == causeIndex && b != causeIndex);
        });
        return indexes;
    };
    // Once the area is used up a remaining extent can turn negative; it is stored as 0.
    auto place = [&](int index, int l, int t, int w, int h) {
        result[size_t(index)] = QRect(l, t, std::max(w, 0), std::max(h, 0));
    };

    // In an area 100 wide and 80 high at 0,0, a top item of height 20 gets 0,0 100x20, and what
    // follows starts at top 20.
    for (int i : inOrder(TAlign::alTop, [](const QRect &r) { return r.top(); })) {
        const int height = items[size_t(i)].bounds.height();
        place(i, left, top, right - left, height);
        top += height;
    }
    // The negated far edge sorts the lowest item first, so it keeps the place at the bottom.
    for (int i : inOrder(TAlign::alBottom, [](const QRect &r) { return -(r.top() + r.height()); })) {
        const int height = items[size_t(i)].bounds.height();
        place(i, left, bottom - height, right - left, height);
        bottom -= height;
    }
    for (int i : inOrder(TAlign::alLeft, [](const QRect &r) { return r.left(); })) {
        const int width = items[size_t(i)].bounds.width();
        place(i, left, top, width, bottom - top);
        left += width;
    }
    for (int i : inOrder(TAlign::alRight, [](const QRect &r) { return -(r.left() + r.width()); })) {
        const int width = items[size_t(i)].bounds.width();
        place(i, right - width, top, width, bottom - top);
        right -= width;
    }
    // The area is not reduced here, so several alClient items get the same rectangle.
    for (int i : inOrder(TAlign::alClient, [](const QRect &) { return 0; }))
        place(i, left, top, right - left, bottom - top);
    return result;
}

namespace {
struct Span
{
    int start;
    int length;
};

// One axis of the anchor rule; near and far say which edges are anchored.
Span Anchored(Span origin, bool nearEdge, bool farEdge, int originParent, int parent)
{
    const int delta = parent - originParent;
    // Length 80 in a parent growing from 100 to 150 becomes 130; a shrinking parent stops it at 0.
    if (nearEdge && farEdge)
        return {origin.start, std::max(origin.length + delta, 0)};
    if (farEdge)
        return {origin.start + delta, origin.length};
    // The second test also keeps the division below from dividing by zero.
    if (nearEdge || originParent <= 0)
        return origin;
    // The centre keeps its proportion of the parent, rounded as a scaled
    // multiply-divide does.
    const int centre = origin.start + origin.length / 2;
    // Adding originParent before dividing by twice its value rounds to nearest. Start 40, length
    // 20, parent 100 to 150: centre 50, 15100 / 200 = 75, new start 65. The 64-bit product keeps
    // large coordinates from overflowing.
    const long long scaled = (2LL * centre * parent + originParent) / (2LL * originParent);
    return {int(scaled) - origin.length / 2, origin.length};
}
} // namespace

QRect AnchoredBounds(const QRect &origin, TAnchors anchors, QSize originParent, QSize parent)
{
    const Span x = Anchored({origin.x(), origin.width()}, anchors & akLeft, anchors & akRight,
                            originParent.width(), parent.width());
    const Span y = Anchored({origin.y(), origin.height()}, anchors & akTop, anchors & akBottom,
                            originParent.height(), parent.height());
    return QRect(x.start, y.start, x.length, y.length);
}

QRect BoundingBox(const std::vector<QRect> &rects)
{
    if (rects.empty())
        return {};
    int left = rects.front().left();
    int top = rects.front().top();
    int right = left + rects.front().width();
    int bottom = top + rects.front().height();
    // Rectangles of zero size count too, as their position can still widen the box.
    for (const QRect &r : rects) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.left() + r.width());
        bottom = std::max(bottom, r.top() + r.height());
    }
    return QRect(left, top, right - left, bottom - top);
}

QPoint KeptOnScreen(const QRect &window, QSize screen)
{
    auto axis = [](int start, int length, int limit) {
        if (start < 0)
            return 0;
        if (start + length > limit)
            return limit - length;
        return start;
    };
    return QPoint(axis(window.x(), window.width(), screen.width()),
                  axis(window.y(), window.height(), screen.height()));
}

} // namespace Layout

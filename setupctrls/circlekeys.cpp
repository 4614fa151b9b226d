// SPDX-License-Identifier: MIT
#include "circlekeys.h"

#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "focusmark.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {
// Where the category menu stands in the menu bar.
int MenuRank(THighlightType type)
{
    switch (type) {
    case THighlightType::htSettings:
        return 0;
    case THighlightType::htCalibration:
        return 1;
    case THighlightType::htOptions:
        break;
    }
    return 2;
}

bool IsPressKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    return modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}
} // namespace

TCircleKeys::TCircleKeys(TBoardImage *image) : QObject(image)
{
    for (TControl *control : image->Controls()) {
        auto *circle = dynamic_cast<TBoardHighlight *>(control);
        if (!circle)
            continue;
        const bool linkedToAStop = std::any_of(m_stops.begin(), m_stops.end(), [circle](const TBoardHighlight *stop) {
            return stop->Title() == circle->Title() && stop->HighlightType() == circle->HighlightType();
        });
        // Tab only: a click must not leave a focus mark for a mouse user.
        circle->setFocusPolicy(linkedToAStop ? Qt::NoFocus : Qt::TabFocus);
        if (!linkedToAStop)
            m_stops.push_back(circle);
    }
    std::stable_sort(m_stops.begin(), m_stops.end(), [](const TBoardHighlight *a, const TBoardHighlight *b) {
        return MenuRank(a->HighlightType()) < MenuRank(b->HighlightType());
    });
    for (size_t i = 0; i < m_stops.size(); ++i) {
        m_stops[i]->installEventFilter(this);
        new TFocusMark(m_stops[i]);
        if (i > 0)
            QWidget::setTabOrder(m_stops[i - 1], m_stops[i]);
    }
}

bool TCircleKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !IsPressKey(static_cast<QKeyEvent *>(event)))
        return false;
    auto *circle = static_cast<TBoardHighlight *>(watched);
    // As the menu entry does: pointed at, clicked and left, so the popup
    // opens pinned and stays.
    CallGuarded([circle] { circle->MenuEntryClick(circle); });
    return true;
}

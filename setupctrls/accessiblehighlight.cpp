// SPDX-License-Identifier: MIT
#include "accessiblehighlight.h"

#include "application.h"
#include "boardhighlight.h"

namespace {
// What a circle of the category is about, as a user would say it.
QString CategoryWord(THighlightType type)
{
    switch (type) {
    case THighlightType::htSettings:
        return QStringLiteral("Settings");
    case THighlightType::htCalibration:
        return QStringLiteral("Calibration");
    case THighlightType::htOptions:
        break;
    }
    return QStringLiteral("Information");
}
} // namespace

// A check box, not a button: Qt's AT-SPI bridge has no toggle button, and
// Orca speaks no state for a push button, so a pinned circle would sound
// like any other. A check box's "checked" / "not checked" is spoken.
TAccessibleHighlight::TAccessibleHighlight(TBoardHighlight *circle) : QAccessibleWidget(circle, QAccessible::CheckBox)
{
}

TBoardHighlight *TAccessibleHighlight::Circle() const
{
    return static_cast<TBoardHighlight *>(widget());
}

QString TAccessibleHighlight::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return Circle()->PopupCaption();
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return CategoryWord(Circle()->HighlightType())
               + QStringLiteral(". Pressing it opens its explanation window and keeps it open.");
    return QAccessibleWidget::text(t);
}

QAccessible::State TAccessibleHighlight::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Circle()->PopupPinned();
    return state;
}

QStringList TAccessibleHighlight::actionNames() const
{
    return {pressAction()};
}

void TAccessibleHighlight::doAction(const QString &actionName)
{
    if (actionName != pressAction())
        return;
    TBoardHighlight *circle = Circle();
    // As Enter on the focused circle: pointed at, clicked and left.
    CallGuarded([circle] { circle->MenuEntryClick(circle); });
}

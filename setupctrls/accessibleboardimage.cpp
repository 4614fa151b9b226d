// SPDX-License-Identifier: MIT
#include "accessibleboardimage.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "setupsupporter.h"

namespace {
// The product's name as the window's description gives it to its supporter.
QString BoardName(const TBoardImage *image)
{
    const TComponent *window = image->Owner();
    for (int i = 0; window && i < window->ComponentCount(); ++i)
        if (const auto *supporter = dynamic_cast<const TSetupSupporter *>(window->Components(i)))
            return supporter->ActiveCardName();
    return QString();
}
} // namespace

TAccessibleBoardImage::TAccessibleBoardImage(TBoardImage *image) : TAccessibleContainer(image, QAccessible::Graphic) {}

QString TAccessibleBoardImage::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    const QString board = BoardName(static_cast<const TBoardImage *>(widget()));
    return board.isEmpty() ? QStringLiteral("Board") : board + QStringLiteral(" board");
}

bool TAccessibleBoardImage::Listed(const QWidget *child) const
{
    if (!TAccessibleContainer::Listed(child))
        return false;
    const auto *circle = dynamic_cast<const TBoardHighlight *>(child);
    if (!circle)
        return true;
    // The first of its group in the stored order, which is also the
    // group's Tab stop; the parent's list of controls changes its order
    // whenever a circle comes to the front.
    const TComponent *owner = circle->Owner();
    for (int i = 0; owner && i < owner->ComponentCount(); ++i) {
        const auto *other = dynamic_cast<const TBoardHighlight *>(owner->Components(i));
        if (other == circle)
            return true;
        if (other && other->Parent() == circle->Parent() && other->Title() == circle->Title()
            && other->HighlightType() == circle->HighlightType())
            return false;
    }
    return true;
}

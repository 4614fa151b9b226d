// SPDX-License-Identifier: MIT
#include "accessibleboardimage.h"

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

TAccessibleBoardImage::TAccessibleBoardImage(TBoardImage *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

QString TAccessibleBoardImage::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    const QString board = BoardName(static_cast<const TBoardImage *>(widget()));
    return board.isEmpty() ? QStringLiteral("Board") : board + QStringLiteral(" board");
}

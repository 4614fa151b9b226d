// SPDX-License-Identifier: MIT
#include "guideaccessibility.h"

#include "accessibleboardimage.h"
#include "accessiblehighlight.h"
#include "accessiblejumper.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "threejumper.h"

namespace {
QAccessibleInterface *GuideInterface(const QString &, QObject *object)
{
    // Asked for every widget and every class of its meta-objects; the board
    // controls add no meta-object of their own, so they are known by type.
    if (auto *image = dynamic_cast<TBoardImage *>(object))
        return new TAccessibleBoardImage(image);
    if (auto *circle = dynamic_cast<TBoardHighlight *>(object))
        return new TAccessibleHighlight(circle);
    if (auto *jumper = dynamic_cast<TThreeJumper *>(object))
        return new TAccessibleJumper(jumper);
    return nullptr;
}
} // namespace

void InstallGuideAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(GuideInterface);
}

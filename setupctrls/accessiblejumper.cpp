// SPDX-License-Identifier: MIT
#include "accessiblejumper.h"

#include "application.h"
#include "threejumper.h"

namespace {
// The outer pin that the cap covers, as seen on screen: the unturned
// drawing's left pin is on the right after a half turn, at the bottom after
// a quarter turn counter-clockwise and at the top after one clockwise.
QString CoveredEnd(TJumperState state, TOrientationType orientation)
{
    const bool left = state == TJumperState::jsLeft;
    switch (orientation) {
    case TOrientationType::otUp:
        return left ? QStringLiteral("left") : QStringLiteral("right");
    case TOrientationType::otDown:
        return left ? QStringLiteral("right") : QStringLiteral("left");
    case TOrientationType::otLeft:
        return left ? QStringLiteral("bottom") : QStringLiteral("top");
    case TOrientationType::otRight:
        break;
    }
    return left ? QStringLiteral("top") : QStringLiteral("bottom");
}

QString CapPlace(const TThreeJumper *jumper)
{
    if (jumper->JumperState() == TJumperState::jsOpen)
        return QStringLiteral("No cap");
    return QStringLiteral("Cap over the ") + CoveredEnd(jumper->JumperState(), jumper->Orientation())
           + QStringLiteral(" and middle pins");
}
} // namespace

TAccessibleJumper::TAccessibleJumper(TThreeJumper *jumper) : QAccessibleWidget(jumper, QAccessible::Button) {}

TThreeJumper *TAccessibleJumper::Jumper() const
{
    return static_cast<TThreeJumper *>(widget());
}

QString TAccessibleJumper::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value || (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()))
        return CapPlace(Jumper());
    return QAccessibleWidget::text(t);
}

QStringList TAccessibleJumper::actionNames() const
{
    return {pressAction()};
}

void TAccessibleJumper::doAction(const QString &actionName)
{
    if (actionName != pressAction())
        return;
    TThreeJumper *jumper = Jumper();
    CallGuarded([jumper] { jumper->Click(); });
}

QStringList TAccessibleJumper::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return {};
}

// SPDX-License-Identifier: MIT
#include "accessiblejumper.h"

#include "application.h"
#include "threejumper.h"

namespace {
QString SideWord(TScreenSide side)
{
    switch (side) {
    case TScreenSide::sdLeft:
        return QStringLiteral("left");
    case TScreenSide::sdRight:
        return QStringLiteral("right");
    case TScreenSide::sdTop:
        return QStringLiteral("top");
    case TScreenSide::sdBottom:
        break;
    }
    return QStringLiteral("bottom");
}

QString CapPlace(const TThreeJumper *jumper)
{
    if (jumper->JumperState() == TJumperState::jsOpen)
        return QStringLiteral("No cap");
    return QStringLiteral("Cap over the ") + SideWord(CoveredSide(jumper->JumperState(), jumper->Orientation()))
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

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
    switch (t) {
    case QAccessible::Name: {
        // The place is in the name: a reader speaks the name when the focus
        // arrives and when it changes, but a button's description or value
        // only on request.
        const QString name = widget()->accessibleName().isEmpty() ? QStringLiteral("Jumper") : widget()->accessibleName();
        const QString meaning = widget()->accessibleDescription();
        return name + QStringLiteral(", ") + (meaning.isEmpty() ? CapPlace(Jumper()) : meaning);
    }
    case QAccessible::Value:
    case QAccessible::Description:
        return CapPlace(Jumper());
    default:
        return QAccessibleWidget::text(t);
    }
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

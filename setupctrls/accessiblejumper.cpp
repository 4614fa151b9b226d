// SPDX-License-Identifier: MIT
#include "accessiblejumper.h"

#include "application.h"
#include "threejumper.h"

namespace {
// The bottom case leaves the switch for the final return, so the function returns a word on every
// path.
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

// Describes the cap as drawn, with the orientation taken into account: a jumper turned so that
// jsLeft lies on the right gives "Cap over the right and middle pins". The open state is handled
// first because no side is covered then.
QString CapPlace(const TThreeJumper *jumper)
{
    if (jumper->JumperState() == TJumperState::jsOpen)
        return QStringLiteral("No cap");
    return QStringLiteral("Cap over the ") + SideWord(CoveredSide(jumper->JumperState(), jumper->Orientation()))
           + QStringLiteral(" and middle pins");
}
} // namespace

TAccessibleJumper::TAccessibleJumper(TThreeJumper *jumper) : QAccessibleWidget(jumper, QAccessible::SpinBox) {}

TThreeJumper *TAccessibleJumper::Jumper() const
{
    // The cast holds because the constructor accepts only a TThreeJumper.
    return static_cast<TThreeJumper *>(widget());
}

// Each cast picks the base subobject that the caller will read through the void pointer; returning
// plain this would hand over the wrong address under multiple inheritance.
void *TAccessibleJumper::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TAccessibleJumper::Position() const
{
    const QString meaning = widget()->accessibleDescription();
    return meaning.isEmpty() ? CapPlace(Jumper()) : meaning;
}

QString TAccessibleJumper::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? QStringLiteral("Jumper") : widget()->accessibleName();
    case QAccessible::Value:
        return Position();
    case QAccessible::Description:
        // Stays with the drawn position even when the program has supplied its own words for the
        // value.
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

QVariant TAccessibleJumper::currentValue() const
{
    return int(Jumper()->JumperState());
}

void TAccessibleJumper::setCurrentValue(const QVariant &value)
{
    // A value that is not a number converts to 0 and so counts as jsOpen.
    const int wanted = value.toInt();
    if (wanted < int(TJumperState::jsOpen) || wanted > int(TJumperState::jsRight))
        return;
    // As a click that lands there: the program hears of it and follows.
    TThreeJumper *jumper = Jumper();
    CallGuarded([jumper, wanted] {
        // Stops as soon as the wanted state is reached; the limit of three ends the loop if the
        // clicks never land on it.
        for (int i = 0; i < 3 && int(jumper->JumperState()) != wanted; ++i)
            jumper->Click();
    });
}

QVariant TAccessibleJumper::maximumValue() const
{
    return int(TJumperState::jsRight);
}

// The range is 0 to 2 when the cap may be taken off, otherwise 1 to 2.
QVariant TAccessibleJumper::minimumValue() const
{
    return int(Jumper()->AllowOpen() ? TJumperState::jsOpen : TJumperState::jsLeft);
}

QVariant TAccessibleJumper::minimumStepSize() const
{
    return 1;
}

// Offsets are clamped to the text, and a negative end means up to its end. For "No cap: Floating",
// 8 and -1 give "Floating"; a start past the end gives an empty string.
QString TAccessibleJumper::text(int startOffset, int endOffset) const
{
    const QString position = Position();
    const int start = qBound(0, startOffset, int(position.size()));
    const int end = endOffset < 0 ? int(position.size()) : qBound(start, endOffset, int(position.size()));
    return position.mid(start, end - start);
}

int TAccessibleJumper::characterCount() const
{
    return int(Position().size());
}

void TAccessibleJumper::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

int TAccessibleJumper::selectionCount() const
{
    return 0;
}

void TAccessibleJumper::addSelection(int, int) {}

void TAccessibleJumper::removeSelection(int) {}

void TAccessibleJumper::setSelection(int, int, int) {}

int TAccessibleJumper::cursorPosition() const
{
    return 0;
}

void TAccessibleJumper::setCursorPosition(int) {}

QRect TAccessibleJumper::characterRect(int) const
{
    return QRect();
}

int TAccessibleJumper::offsetAtPoint(const QPoint &) const
{
    // -1 stands for no character at the point, in keeping with the empty rectangle above: the
    // words are not drawn anywhere.
    return -1;
}

void TAccessibleJumper::scrollToSubstring(int, int) {}

// Reports the whole text as a single run without attributes, whatever the offset.
QString TAccessibleJumper::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class TThreeJumper;

// The jumper drawing as a screen reader sees it: a spin button named as the
// program names it (e.g. "Pull-up jumper"), whose three values are the
// cap's positions (0 no cap, 1 and 2 the cap over either outer pin and the
// middle one). Its text says what the position is, in the program's words
// (its accessible description, e.g. "Cap over +5V and the middle pin:
// Pulled Up") or else as the drawing shows it on screen; its description is
// always the latter. Orca speaks a spin button's text when the focus
// arrives and when its value changes; Qt 6.4 sends the changes of a name or
// description in a form Orca 43 cannot read. Pressing steps the cap as a
// click does, and setting the value puts the cap there.
class TAccessibleJumper : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface
{
public:
    explicit TAccessibleJumper(TThreeJumper *jumper);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The position's words, read only: no selection, the caret at the start.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    TThreeJumper *Jumper() const;
    QString Position() const;
};

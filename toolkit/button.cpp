// SPDX-License-Identifier: MIT
#include "button.h"

#include "application.h"

#include <QKeyEvent>
#include <QShortcut>

namespace {
// Brings mouse, Enter and Esc together in one guarded Click(). The Default and Cancel roles each
// hold a shortcut that exists only while the role is set, so its pointer doubles as the flag.
// Shortcuts and a focused button's Enter go through click(), whose clicked signal runs the
// handler.
bool IsEnterKey(const QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, so that bit is masked out; Ctrl+Enter still
    // fails.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

QShortcut *PressedBy(TButton *button, QList<QKeySequence> keys)
{
    auto *shortcut = new QShortcut(button);
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, button, &TButton::click);
    return shortcut;
}
} // namespace

TButton::TButton(TComponent *owner) : TWidgetControl<QPushButton>(owner)
{
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, [this] { CallGuarded([this] { Click(); }); });
}

void TButton::SetDefault(bool isDefault)
{
    // Setting the role twice would otherwise leave two live shortcuts on the same keys, which Qt
    // treats as ambiguous.
    if (isDefault == Default())
        return;
    setDefault(isDefault);
    if (isDefault) {
        m_enter = PressedBy(this, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    } else {
        delete m_enter;
        m_enter = nullptr;
    }
}

void TButton::SetCancel(bool cancel)
{
    if (cancel == Cancel())
        return;
    if (cancel) {
        m_escape = PressedBy(this, {QKeySequence(Qt::Key_Escape)});
    } else {
        delete m_escape;
        m_escape = nullptr;
    }
}

bool TButton::event(QEvent *event)
{
    // A focused button takes Enter for itself, before the window's Default
    // button can, as classic dialogs do.
    if (event->type() == QEvent::ShortcutOverride && IsEnterKey(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver an ordinary key press, which keyPressEvent turns
        // into a click.
        event->accept();
        return true;
    }
    return TWidgetControl<QPushButton>::event(event);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    if (IsEnterKey(event))
        click();
    else
        QPushButton::keyPressEvent(event);
}

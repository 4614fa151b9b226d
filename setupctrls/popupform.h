// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

#include <functional>

class TButton;
class TMemo;
class TStatusBar;

// The small window that a highlight circle pops up: the circle's radio panel
// at the top, then a read-only memo with the panel's text, the "Previous",
// "Next" and "Done" buttons and a status bar. Esc does what Done does, and
// F6 gives the keyboard back to the main window. The circle that owns it builds
// and wires it; the popup knows the circle only through OnActiveChanged, so
// that neither includes the other.
class TPopupForm : public TForm
{
public:
    explicit TPopupForm(TComponent *owner);

    // Adds the status bar, the three buttons and the memo, in that order (the
    // tab order), laid out for the client area as it is now with a memo
    // memoHeight pixels high, and anchored so that enlarging the window
    // widens the memo and keeps the buttons at their edges and centre.
    void AddControls(int memoHeight);

    TStatusBar *PopupStatus = nullptr;
    TButton *PreviousButton() const { return m_previous; }
    TButton *NextButton() const { return m_next; }
    TButton *DoneButton() const { return m_done; }
    TMemo *StatusMemo() const { return m_memo; }

    // The mouse moved from the circle straight into the popup, which pinned
    // it; such a popup closes once the mouse leaves it.
    bool Entered = false;

    // Told of every activation and deactivation of the window, so that the
    // circles can change their look.
    std::function<void(bool active)> OnActiveChanged;

    // WM_ACTIVATE, and CM_MOUSELEAVE of the window itself.
    bool MessageReceived(TMessageEvent &message) override;

    // Where the keyboard starts when the popup appears: the choice that is
    // set on its panel, else the panel's first control, else the
    // explanation when it has text, else Done.
    QWidget *FirstControl() const;

protected:
    // Each time the popup appears for the keyboard, the focus goes to
    // FirstControl, so that a screen reader announces the popup's title with
    // something that speaks rather than with an unnamed panel. For the
    // mouse it goes to QuietPlace, where it shows nothing.
    void showEvent(QShowEvent *event) override;

private:
    // The circle's panel, or else Done.
    QWidget *QuietPlace() const;

    TButton *AddButton(const QString &name, const QString &caption, const QRect &bounds, TAnchors anchors);

    TButton *m_previous = nullptr;
    TButton *m_next = nullptr;
    TButton *m_done = nullptr;
    TMemo *m_memo = nullptr;
};

// SPDX-License-Identifier: MIT
#include "memowindow.h"

#include "button.h"
#include "form.h"
#include "memo.h"

// Places a text window's controls at fixed bounds, then fits the window around them, so the adding
// function must run before the fitting one.
TMemoWindowControls AddMemoWindowControls(TForm *window, const QString &memoName, const QString &accessibleName,
                                          int closeLeft)
{
    auto *memo = new TMemo(window);
    memo->setAccessibleName(accessibleName);
    memo->SetName(memoName);
    memo->SetParent(window);
    memo->SetBounds(8, 8, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(TScrollStyle::ssVertical);

    auto *close = new TButton(window);
    close->SetName(QStringLiteral("CloseButton"));
    close->SetParent(window);
    close->SetCaption(QStringLiteral("Close"));
    close->SetBounds(closeLeft, 105, 73, 25);
    close->SetCancel(true);
    // First in the tab order, so the keyboard starts on it.
    close->SetTabOrder(0);
    // The memo was created first; this puts it after the button in Qt's focus chain.
    QWidget::setTabOrder(close, memo);
    close->setFocus();
    return {memo, close};
}

void FitMemoWindow(TForm *window, const TMemoWindowControls &controls)
{
    // Fitted before anchoring, so that this resize does not itself stretch the memo.
    window->FitToControls();
    controls.Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    // With neither side anchored, the button keeps its place relative to the centre as the window
    // widens.
    controls.CloseButton->SetAnchors(akBottom);
}

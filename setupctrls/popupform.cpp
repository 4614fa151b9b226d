// SPDX-License-Identifier: MIT
#include "popupform.h"

#include "button.h"
#include "lastinput.h"
#include "mainwindowkey.h"
#include "memo.h"
#include "messages.h"
#include "panel.h"
#include "popuplayout.h"
#include "screen.h"
#include "statusbar.h"
#include "statuspanel.h"

#include <QRadioButton>
#include <QShowEvent>

TPopupForm::TPopupForm(TComponent *owner) : TForm(owner)
{
    new TMainWindowKey(this);
    WatchLastInput();
}

void TPopupForm::AddControls(int memoHeight)
{
    const TPopupLayout layout = PopupLayout(ClientWidth(), ClientHeight(), memoHeight);

    PopupStatus = new TStatusBar(this);
    PopupStatus->SetName(QStringLiteral("PopupStatus"));
    PopupStatus->SetAlign(TAlign::alNone);
    PopupStatus->SetParent(this);
    PopupStatus->SetBounds(layout.Status.x(), layout.Status.y(), layout.Status.width(), layout.Status.height());
    PopupStatus->SetAnchors(akLeft | akRight | akBottom);
    PopupStatus->setAccessibleName(QStringLiteral("Status"));
    PopupStatus->AddPanel()->SetBevel(TStatusPanelBevel::pbNone);

    m_previous = AddButton(QStringLiteral("PreviousButton"), QStringLiteral("Previous"), layout.Previous,
                           akLeft | akBottom);
    // No horizontal anchor: the button keeps its centred place as the window widens.
    m_next = AddButton(QStringLiteral("NextButton"), QStringLiteral("Next"), layout.Next, akBottom);
    m_done = AddButton(QStringLiteral("DoneButton"), QStringLiteral("Done"), layout.Done, akRight | akBottom);
    // Esc does what Done does.
    m_done->SetCancel(true);

    m_memo = new TMemo(this);
    m_memo->SetName(QStringLiteral("StatusMemo"));
    m_memo->SetParent(this);
    m_memo->SetBounds(layout.Memo.x(), layout.Memo.y(), layout.Memo.width(), layout.Memo.height());
    m_memo->SetAnchors(akLeft | akTop | akRight | akBottom);
    m_memo->SetReadOnly(true);
    m_memo->SetScrollBars(TScrollStyle::ssVertical);
    m_memo->Lines().Clear();
    m_memo->setAccessibleName(QStringLiteral("Explanation"));
}

TButton *TPopupForm::AddButton(const QString &name, const QString &caption, const QRect &bounds, TAnchors anchors)
{
    auto *button = new TButton(this);
    button->SetName(name);
    button->SetParent(this);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetAnchors(anchors);
    button->SetCaption(caption);
    return button;
}

bool TPopupForm::MessageReceived(TMessageEvent &message)
{
    if (message.Msg() == WM_ACTIVATE) {
        // Copied, so that the handler may replace or clear its own callback.
        if (const auto handler = OnActiveChanged)
            handler(message.WParam() != WA_INACTIVE);
        message.Message.Result = 0;
        return true;
    }
    // Moving from the window onto one of its controls keeps the cursor
    // inside it, so only a real exit closes a popup the mouse came into.
    if (message.Msg() == CM_MOUSELEAVE && Entered && !BoundsRect().contains(GetCursorPos())) {
        Close();
        return true;
    }
    return TForm::MessageReceived(message);
}

namespace {
// A control the user can reach with Tab, as the keyboard would find it.
bool TabStop(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
}

QWidget *FirstUnder(const QWidget *container)
{
    const QList<QWidget *> descendants = container->findChildren<QWidget *>();
    for (QWidget *widget : descendants)
        if (const auto *radio = qobject_cast<const QRadioButton *>(widget); radio && radio->isChecked() && TabStop(radio))
            return widget;
    // In the order Tab visits them.
    const QWidget *window = container->window();
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain())
        if (container->isAncestorOf(widget) && TabStop(widget))
            return widget;
    return nullptr;
}
} // namespace

QWidget *TPopupForm::FirstControl() const
{
    // The panel the circle brought, with the popup's own subject.
    for (TControl *control : Controls()) {
        auto *panel = dynamic_cast<TPanel *>(control);
        if (!panel || panel->isHidden())
            continue;
        if (QWidget *first = FirstUnder(panel))
            return first;
    }
    if (m_memo && !m_memo->toPlainText().trimmed().isEmpty())
        return m_memo;
    return m_done;
}

void TPopupForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    // For the mouse the focus rests on the panel, which shows none: a
    // focused explanation or choice would look different.
    QWidget *first = KeyWasLastInput() ? FirstControl() : QuietPlace();
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

QWidget *TPopupForm::QuietPlace() const
{
    for (TControl *control : Controls())
        if (auto *panel = dynamic_cast<TPanel *>(control); panel && !panel->isHidden())
            return panel;
    return m_done;
}

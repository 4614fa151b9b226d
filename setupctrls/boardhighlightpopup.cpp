// SPDX-License-Identifier: MIT
// The circle's popup and its menu entry: building, placing, showing,
// pinning and closing the popup, the popup's Previous, Next and Done, and
// the category menu's entry for the circle. The circle's looks, links and
// mouse handling are in boardhighlight.cpp.
#include "boardhighlight.h"

#include "application.h"
#include "boardimage.h"
#include "button.h"
#include "highlightmenus.h"
#include "layout.h"
#include "memo.h"
#include "menuitem.h"
#include "popupform.h"
#include "radiopanel.h"
#include "screen.h"

#include <QAccessible>
#include <QTimer>

#include <algorithm>

namespace {
// The popup's smallest outer size, and its size when it has no panel.
constexpr int kPopupMinWidth = 194;
constexpr int kPopupMinHeight = 122;
constexpr int kBarePopupWidth = 194;
constexpr int kBarePopupHeight = 141;
constexpr int kBareMemoHeight = 58;
// Under the panel: a 1-pixel gap, the memo, a 6-pixel gap, the 25-pixel
// button row and the 19-pixel status bar; this is all but the memo.
constexpr int kBelowPanel = 51;
// A popup without a panel opens this far below the board image.
constexpr int kBelowImage = 38;
} // namespace

void TBoardHighlight::PinPopup()
{
    if (Popup) {
        Pinned = true;
        CheckMenuEntry(true);
    }
    for (TBoardHighlight *circle : LinkedCircles()) {
        if (!circle->Popup)
            continue;
        circle->Pinned = true;
        circle->CheckMenuEntry(true);
        circle->Popup->activateWindow();
    }
    AnnouncePinned();
}

void TBoardHighlight::ShowPopup()
{
    if (Popup) {
        // A popup shown again follows the mouse, whatever it did before.
        if (!Popup->isVisible())
            Pinned = false;
        Popup->Show();
        return;
    }
    // A linked circle that owns the group's popup shows it.
    if (Application) {
        for (const TForm *form : Application->Forms())
            if (form->Caption() == m_popupCaption && form->Tag == int(m_highlightType))
                return;
    }

    Popup = new TPopupForm(this);
    Popup->OnActiveChanged = [this](bool active) { SetPopupActive(active); };
    Popup->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    Popup->SetFormStyle(TFormStyle::fsStayOnTop);
    Pinned = false;

    QPoint panelPos; // where the panel stood in the stored layout
    int memoHeight = kBareMemoHeight;
    if (m_radioPanel) {
        panelPos = QPoint(m_radioPanel->Left(), m_radioPanel->Top());
        memoHeight = m_radioPanel->MemoHeight;
        TakeInRadioPanel();
    } else {
        Popup->SetBounds(Popup->Left(), Popup->Top(), kBarePopupWidth, kBarePopupHeight);
    }
    Popup->SetCaption(m_popupCaption);

    // The user may enlarge the popup, but not shrink it below its first size.
    Popup->SetBounds(Popup->Left(), Popup->Top(), std::max(kPopupMinWidth, Popup->Width()),
                     std::max(kPopupMinHeight, Popup->Height()));
    Popup->SetConstraints({Popup->Width(), Popup->Height()});
    Popup->Tag = int(m_highlightType);
    Popup->Position = TPosition::poDesigned;
    const QPoint place = PopupPlace(panelPos);
    Popup->SetBounds(place.x(), place.y(), Popup->Width(), Popup->Height());
    Popup->OnClose = [this](TComponent *sender, TCloseAction &action) { PopupClosed(sender, action); };

    Popup->AddControls(memoHeight);
    Popup->PreviousButton()->OnClick = [this](TComponent *sender) { PreviousClick(sender); };
    Popup->NextButton()->OnClick = [this](TComponent *sender) { NextClick(sender); };
    Popup->DoneButton()->OnClick = [this](TComponent *sender) { DoneClick(sender); };
    if (m_radioPanel) {
        Popup->StatusMemo()->Lines().Assign(m_radioPanel->Lines());
        m_radioPanel->PopupMemo = Popup->StatusMemo();
    }

    const QPoint onScreen = Layout::KeptOnScreen(Popup->BoundsRect(), QSize(TScreen::Width(), TScreen::Height()));
    Popup->SetBounds(onScreen.x(), onScreen.y(), Popup->Width(), Popup->Height());
    Popup->Show();
    Popup->activateWindow();
}

void TBoardHighlight::TakeInRadioPanel()
{
    TRadioPanel *panel = m_radioPanel;
    Popup->OnActivate = panel->OnActivate;
    Popup->OnDeactivate = panel->OnDeactivate;
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panel->SetVisible(true);
    Popup->SetClientWidth(panel->Width());
    Popup->SetClientHeight(panel->Height() + panel->MemoHeight + kBelowPanel);
    // For good: the panel never goes back to the main window.
    panel->SetParent(Popup);
    panel->SetAnchors(panel->FinalAnchors());
    panel->InPopup = true;
}

QPoint TBoardHighlight::PopupPlace(QPoint panelPos) const
{
    // The image's position is inside the main window and the popup's is on
    // the screen; they are taken as they are, as the stored layout was
    // designed with a main window at the screen's corner.
    const QRect parent = Parent() ? Parent()->BoundsRect() : QRect();
    QPoint shift;
    if (!m_radioPanel)
        shift = QPoint(0, -(parent.height() + kBelowImage));
    else if (const TBoardImage *image = BoardImage())
        shift = QPoint(image->DesignLeft(), image->DesignTop()) - panelPos;
    return parent.topLeft() - shift;
}

bool TBoardHighlight::RestoreMinimisedPopup()
{
    std::vector<TBoardHighlight *> group = LinkedCircles();
    group.insert(group.begin(), this); // a circle outside a board image too
    for (const TBoardHighlight *circle : group)
        if (circle->Popup && circle->Popup->isVisible() && circle->Popup->isMinimized()) {
            circle->Popup->Show();
            return true;
        }
    return false;
}

void TBoardHighlight::MarkPopupEntered()
{
    Popup->Entered = true;
}

void TBoardHighlight::PopupClosed(TComponent *, TCloseAction &)
{
    CheckMenuEntry(false);
    Popup->Entered = false;
    ClearLit();
    for (TBoardHighlight *circle : LinkedCircles())
        if (circle != this)
            circle->ClearLit();
    AnnouncePinned();
}

void TBoardHighlight::DoneClick(TComponent *)
{
    if (Popup)
        Popup->Close();
}

void TBoardHighlight::PreviousClick(TComponent *)
{
    StepToNeighbour(-1);
}

void TBoardHighlight::NextClick(TComponent *)
{
    StepToNeighbour(1);
}

void TBoardHighlight::StepToNeighbour(int step)
{
    TMenuItem *target = ::NeighbourEntry(m_menu, m_highlightType, m_title, step);
    if (!target)
        return;
    if (Popup)
        Popup->Close();
    // Not a menu item as sender: the target opens its popup and pins it.
    if (const TNotifyEvent handler = target->OnClick)
        handler(this);
}

void TBoardHighlight::MenuEntryClick(TComponent *sender)
{
    const auto *item = dynamic_cast<const TMenuItem *>(sender);
    // A marked entry whose popup is minimised asks to see it, not to close it.
    if (item && item->Checked() && RestoreMinimisedPopup())
        return;
    if (item && item->Checked()) {
        if (Popup) {
            Popup->Close();
            return;
        }
        // The entry was made by this circle, but the popup may be another's.
        for (TBoardHighlight *circle : LinkedCircles())
            if (circle->Popup)
                circle->MenuEntryClick(sender);
        return;
    }
    // As if the user pointed at the circle, clicked it and moved away; the
    // exit closes nothing, since the popup is pinned by then.
    MouseEnter(false);
    PinPopup();
    MouseLeave(false);
}

void TBoardHighlight::BuildMenuEntry()
{
    ::BuildMenuEntry(m_menu, m_highlightType, m_title, m_menuNameBase,
                     [this](TComponent *sender) { MenuEntryClick(sender); });
}

void TBoardHighlight::CheckMenuEntry(bool mark)
{
    ::CheckMenuEntry(m_menu, m_highlightType, m_title, mark);
}

bool TBoardHighlight::PopupPinned() const
{
    const auto pinned = [](const TBoardHighlight *circle) {
        return circle->Popup && circle->Pinned && circle->Popup->isVisible();
    };
    const std::vector<TBoardHighlight *> group = LinkedCircles();
    return pinned(this) || std::any_of(group.begin(), group.end(), pinned);
}

void TBoardHighlight::AnnouncePinned()
{
    if (!QAccessible::isActive())
        return;
    // Once the popup has been hidden or shown: a closing popup is still on
    // screen while its close handler runs, and a reader asks at once.
    QTimer::singleShot(0, this, [this] {
        std::vector<TBoardHighlight *> group = LinkedCircles();
        if (group.empty())
            group.push_back(this);
        QAccessible::State changed;
        changed.checked = true;
        for (TBoardHighlight *circle : group) {
            QAccessibleStateChangeEvent event(circle, changed);
            QAccessible::updateAccessibility(&event);
        }
    });
}

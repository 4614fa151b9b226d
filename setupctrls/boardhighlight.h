// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "graphiccontrol.h"
#include "graphics.h"
#include "highlighttype.h"
#include "ringblend.h"

#include <QPoint>

#include <memory>
#include <vector>

enum class TCloseAction;
class TBoardImage;
class TMainMenu;
class TPopupForm;
class TRadioPanel;

// A highlight circle over one spot of the board photograph. It tints an
// elliptical ring in its category's colour over the pixels beneath it,
// brighter while its popup is open and with a white core while that popup
// is the active window. Circles on the same board image with the same Title
// and type are linked: they light up together and share one popup, one menu
// entry and one radio panel.
//
// The three looks are computed once from the pixels under the circle at the
// first paint, so every later paint is one block copy: the normal look then,
// the lit and active looks when first shown, from those same pixels. They are in
// screen pixels; only a change of the screen's scale (or, at a fractional
// scale, of where the circle falls within a screen pixel) makes them again.
class TBoardHighlight : public TGraphicControl
{
public:
    explicit TBoardHighlight(TComponent *owner);

    THighlightType HighlightType() const { return m_highlightType; }
    // Sets the ring colour and strengths of the category; the looks keep
    // theirs until they are next prepared.
    void SetHighlightType(THighlightType type);

    QString Title() const { return m_title; }
    // Also sets PopupCaption (Title without any "&") and MenuNameBase (Title
    // cut down to an identifier); an existing popup or menu entry keeps its own.
    void SetTitle(const QString &title);
    QString PopupCaption() const { return m_popupCaption; }
    QString MenuNameBase() const { return m_menuNameBase; }

    // The explanation panel shown in the popup; not owned. One panel may serve
    // several circles only if they are linked: an assignment that breaks this
    // is refused (with an error box while the parent is being designed). While
    // designing, linked circles with another panel are offered the new one.
    TRadioPanel *RadioPanel() const { return m_radioPanel; }
    void SetRadioPanel(TRadioPanel *panel);

    // Whether pointing at the circle opens its popup.
    bool CreatePopup = true;
    // The popup this circle created and owns; none until it creates one.
    TPopupForm *Popup = nullptr;
    // The popup stays on screen when the mouse leaves the circle.
    bool Pinned = false;

    // Set when the mouse enters the circle or a linked one; cleared only by
    // ClearLit, when the group's popup closes.
    bool Lit() const { return m_lit; }
    // The group's popup is the active window.
    bool PopupActive() const { return m_popupActive; }
    // The first paint has prepared the looks and taken the menu.
    bool Prepared() const { return m_prepared; }
    // The board image's main menu, taken at the first paint.
    TMainMenu *Menu() const { return m_menu; }

    TColor RingColor() const { return m_ringColor; }
    float NormalStrength() const { return m_normalStrength; }
    float ActiveStrength() const { return m_activeStrength; }
    float LitStrength() const { return m_litStrength; }
    // Shown while neither Lit nor PopupActive is set, while both are, and
    // while exactly one is; in screen pixels (twice the circle's size each
    // way on a screen scaled to 200 %). The active and lit looks are empty
    // until they are first shown.
    const TBitmap &NormalLook() const { return m_normalLook; }
    const TBitmap &ActiveLook() const { return m_activeLook; }
    const TBitmap &LitLook() const { return m_litLook; }

    // Called by the popup when it becomes active or inactive: the whole group
    // changes its look and comes to the front, the popup's own circle first,
    // so that the last of the others ends up topmost.
    void SetPopupActive(bool active);
    void ClearLit();
    // Keeps the group's popup on screen and gives it the focus.
    void PinPopup();
    // Whether the group's popup is on screen and pinned (a screen reader
    // reads it as the circle's checked state).
    bool PopupPinned() const;

    // The popup's close handler: the menu entry loses its check mark and the
    // group goes dark. The popup is only hidden.
    void PopupClosed(TComponent *sender, TCloseAction &action);
    // The popup's buttons. Previous and Next close the popup and open that of
    // the neighbouring entry of the category menu, wrapping round at its ends;
    // without a menu or an entry for this circle they do nothing.
    void PreviousClick(TComponent *sender);
    void NextClick(TComponent *sender);
    void DoneClick(TComponent *sender);
    // The click handler of the circle's menu entry: a marked entry closes the
    // group's popup; otherwise the popup opens, is pinned and takes the focus.
    // Previous and Next call it with a circle as sender.
    void MenuEntryClick(TComponent *sender);

    void Click() override;
    // CM_MOUSEENTER and CM_MOUSELEAVE; a first parameter of 1 marks one that
    // a linked circle forwarded.
    bool MessageReceived(TMessageEvent &message) override;

protected:
    void Paint() override;

private:
    void MouseEnter(bool forwarded);
    void MouseLeave(bool forwarded);
    void PrepareLooks();
    // The look for the state, blended now if it is shown for the first time.
    const TBitmap &ChosenLook();
    // Blends a look from the pixels and category taken at the preparation.
    void BlendLook(TBitmap &look, bool whiteCore, float strength) const;
    void ApplyPopupActive(bool active);
    // Same Title and type: linked, if they also share a board image.
    bool SameGroup(const TBoardHighlight &other) const;
    // The circles of this one's group among the parent's children, itself
    // included, in child order, taken at once so that a walk over them is
    // not upset by children coming to the front meanwhile.
    std::vector<TBoardHighlight *> GroupAmongSiblings() const;
    // The same, but only on a board image; elsewhere a circle has no links.
    std::vector<TBoardHighlight *> LinkedCircles() const;
    // Brings back the group's popup when the window manager has minimised
    // it (some draw a minimise button on tool windows too); says whether it did.
    bool RestoreMinimisedPopup();
    // The parent, when it is a board image (known by its class name).
    const TBoardImage *BoardImage() const;

    // Shows the circle's popup, building it at the first time, unless a
    // linked circle owns the group's popup (that one shows it).
    void ShowPopup();
    // Takes the radio panel into the new popup for good and sizes the client
    // area to it and its memo.
    void TakeInRadioPanel();
    // Where the popup opens: where the panel stood in the stored layout,
    // shifted as far as the board image moved when it centred itself; with
    // no panel, below the image. panelPos is the panel's stored position.
    QPoint PopupPlace(QPoint panelPos) const;
    // The mouse went from the circle straight into the popup.
    void MarkPopupEntered();
    // Puts the circle's entry into its category menu.
    void BuildMenuEntry();
    // Sets or clears the check mark of the circle's menu entry.
    void CheckMenuEntry(bool mark);
    void StepToNeighbour(int step);
    // Tells a screen reader that the group's PopupPinned may have changed.
    void AnnouncePinned();

    TBitmap m_normalLook;
    TBitmap m_activeLook;
    TBitmap m_litLook;
    // What the active and lit looks are blended from, as it was when the
    // looks were prepared: most circles are never hovered, and the first
    // paint shows only the normal look. Let go once both are made.
    struct TLookSource
    {
        explicit TLookSource(QSize size) : ring(size.width(), size.height()) {}
        TBitmap underneath;
        TColor colour = clBlack;
        float normalStrength = 0.0f;
        float activeStrength = 0.0f;
        float litStrength = 0.0f;
        TRingProfile ring;
    };
    std::unique_ptr<TLookSource> m_lookSource;
    float m_normalStrength = 0.0f;
    float m_activeStrength = 0.0f;
    float m_litStrength = 0.0f;
    TColor m_ringColor = clBlack;
    // Starts at the first value so that the constructor's htSettings is a change.
    THighlightType m_highlightType = THighlightType::htOptions;
    bool m_lit = false;
    QString m_title;
    QString m_popupCaption;
    QString m_menuNameBase;
    TMainMenu *m_menu = nullptr;
    bool m_prepared = false;
    // The looks are made, for the mapping in m_looksTransform.
    bool m_looksMade = false;
    // The canvas mapping the looks were made for.
    QTransform m_looksTransform;
    TRadioPanel *m_radioPanel = nullptr;
    bool m_popupActive = false;
};

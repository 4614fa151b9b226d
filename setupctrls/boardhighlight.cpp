// SPDX-License-Identifier: MIT
#include "boardhighlight.h"

#include "application.h"
#include "boardimage.h"
#include "messagebox.h"
#include "messages.h"
#include "popupform.h"
#include "radiopanel.h"
#include "ringblend.h"
#include "screen.h"

#include <algorithm>

namespace {
// Menu entries are named after their circle's Title, so the Title is cut
// down to what a component name may hold: leading characters that cannot
// start a name go, then everything after the first that a name cannot hold.
// A Title that is already an identifier comes through unchanged.
QString IdentifierForm(const QString &title)
{
    qsizetype start = 0;
    while (start < title.size() && !IsNameStart(title[start]))
        ++start;
    QString identifier;
    for (qsizetype i = start; i < title.size(); ++i) {
        if (i == start || IsNamePart(title[i]))
            identifier += title[i];
    }
    return identifier;
}

QString MessageCaption()
{
    return Application ? Application->Title : QString();
}
} // namespace

TBoardHighlight::TBoardHighlight(TComponent *owner) : TGraphicControl(owner)
{
    // On a scaled screen the ring is drawn as finely as the screen shows
    // the photograph, and the photograph under it stays exactly as the
    // board image scales it.
    SetScreenPixels(true);
    SetBounds(Left(), Top(), 65, 65);
    SetHighlightType(THighlightType::htSettings);
}

void TBoardHighlight::SetHighlightType(THighlightType type)
{
    if (type == m_highlightType)
        return;
    m_highlightType = type;
    // Ring colour and blend strengths (normal, active, lit) by category.
    struct Category
    {
        TColor ring;
        float normal;
        float active;
        float lit;
    };
    static constexpr Category kCategories[] = {
        {clBlue, 0.25f, 1.0f, 0.5f},    // htOptions
        {clYellow, 0.5f, 1.0f, 0.75f},  // htSettings
        {clRed, 0.5f, 1.0f, 0.75f},     // htCalibration
    };
    const Category &category = kCategories[size_t(type)];
    m_ringColor = category.ring;
    m_normalStrength = category.normal;
    m_activeStrength = category.active;
    m_litStrength = category.lit;
    Invalidate();
}

void TBoardHighlight::SetTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_popupCaption = QString(title).remove(QLatin1Char('&'));
    m_menuNameBase = IdentifierForm(title);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *panel)
{
    if (panel == m_radioPanel)
        return;
    if (!panel) {
        m_radioPanel = nullptr;
        return;
    }
    if (Parent()) {
        for (TControl *sibling : Parent()->Controls()) {
            const auto *circle = dynamic_cast<const TBoardHighlight *>(sibling);
            if (!circle || circle == this || circle->m_radioPanel != panel || SameGroup(*circle))
                continue;
            if (Parent()->ComponentState() & csDesigning)
                MessageBox(panel->Name() + QStringLiteral(" has already been assigned to ") + circle->Name()
                               + QLatin1Char('.'),
                           MessageCaption(), MB_OK | MB_ICONHAND);
            return;
        }
    }
    m_radioPanel = panel;
    if (!(ComponentState() & csDesigning) || (ComponentState() & csLoading))
        return;
    for (TBoardHighlight *circle : GroupAmongSiblings()) {
        if (circle == this || circle->m_radioPanel == panel)
            continue;
        const QString question = Name() + QStringLiteral("'s RadioPanel property changed. Synchronize linked component ")
                                 + circle->Name() + QLatin1Char('?');
        if (MessageBox(question, MessageCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            circle->m_radioPanel = panel;
    }
}

void TBoardHighlight::SetPopupActive(bool active)
{
    // Taken before anything moves: coming to the front reorders the parent's
    // children, and every member must be reached exactly once.
    const std::vector<TBoardHighlight *> group = LinkedCircles();
    ApplyPopupActive(active);
    for (TBoardHighlight *circle : group) {
        if (circle != this)
            circle->ApplyPopupActive(active);
    }
}

void TBoardHighlight::ApplyPopupActive(bool active)
{
    m_popupActive = active;
    BringToFront();
    Invalidate();
}

void TBoardHighlight::ClearLit()
{
    m_lit = false;
    Invalidate();
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    PinPopup();
}

bool TBoardHighlight::MessageReceived(TMessageEvent &message)
{
    if (message.Msg() == CM_MOUSEENTER)
        MouseEnter(message.WParam() == 1);
    else if (message.Msg() == CM_MOUSELEAVE)
        MouseLeave(message.WParam() == 1);
    else
        return TGraphicControl::MessageReceived(message);
    return true;
}

void TBoardHighlight::MouseEnter(bool forwarded)
{
    if (m_lit) {
        // A lit circle's popup is open, but perhaps minimised out of sight.
        RestoreMinimisedPopup();
        return;
    }
    m_lit = true;
    Invalidate();
    if (CreatePopup)
        ShowPopup();
    if (forwarded)
        return;
    // Forwarded entries stop at their first step for a circle already lit,
    // this one included, so the nesting stays one level deep.
    for (TBoardHighlight *circle : LinkedCircles())
        SendMessage(circle, CM_MOUSEENTER, 1);
}

void TBoardHighlight::MouseLeave(bool forwarded)
{
    if (!m_lit)
        return;
    if (Popup && !Pinned) {
        if (Popup->BoundsRect().contains(GetCursorPos())) {
            MarkPopupEntered();
            PinPopup();
        } else {
            Popup->Close();
        }
    }
    // Leaving does not darken the circle: a pinned popup keeps its group lit
    // until it closes.
    if (forwarded)
        return;
    for (TBoardHighlight *circle : LinkedCircles())
        SendMessage(circle, CM_MOUSELEAVE, 1);
}

void TBoardHighlight::Paint()
{
    // A layout editor moves and resizes circles, so there the looks follow
    // every paint; in the program they are fixed at the first one.
    const bool designing = ComponentState() & csDesigning;
    // Another screen scale, or a fractional one that now puts the circle
    // elsewhere within a screen pixel: looks made for another mapping
    // would not fit the photograph around them.
    if (designing || !m_looksMade || CanvasTransform() != m_looksTransform)
        PrepareLooks();
    if (!designing && !m_prepared) {
        const TBoardImage *image = BoardImage();
        m_menu = image ? image->Menu : nullptr;
        if (m_menu)
            BuildMenuEntry();
        m_prepared = true;
    }
    const TBitmap &look = ChosenLook();
    Canvas().CopyRect(0, 0, look.Image(), TRect{0, 0, look.Width(), look.Height()});
}

void TBoardHighlight::PrepareLooks()
{
    // Canvas() holds what lies under the circle: on a board image the
    // photograph as the image draws it, taken from the picture itself, so
    // that neither the window's place on the screen at the first paint nor
    // the screen's scale can leave anything else in it.
    const QSize size = CanvasSize();
    const TRect area{0, 0, size.width(), size.height()};
    auto source = std::make_unique<TLookSource>(size);
    source->underneath.SetSize(size.width(), size.height());
    source->underneath.Canvas().CopyRect(0, 0, Canvas(), area);
    source->colour = m_ringColor;
    source->normalStrength = m_normalStrength;
    source->activeStrength = m_activeStrength;
    source->litStrength = m_litStrength;
    m_lookSource = std::move(source);
    m_activeLook.SetSize(0, 0);
    m_litLook.SetSize(0, 0);
    BlendLook(m_normalLook, false, m_normalStrength);
    m_looksTransform = CanvasTransform();
    m_looksMade = true;
}

void TBoardHighlight::BlendLook(TBitmap &look, bool whiteCore, float strength) const
{
    const TBitmap &underneath = m_lookSource->underneath;
    look.SetSize(underneath.Width(), underneath.Height());
    look.Canvas().CopyRect(0, 0, underneath.Image(), TRect{0, 0, underneath.Width(), underneath.Height()});
    m_lookSource->ring.Blend(look, whiteCore, m_lookSource->colour, strength);
}

const TBitmap &TBoardHighlight::ChosenLook()
{
    if (!m_lit && !m_popupActive)
        return m_normalLook;
    const bool active = m_lit && m_popupActive;
    TBitmap &look = active ? m_activeLook : m_litLook;
    if (m_lookSource && look.Image().isNull()) {
        BlendLook(look, active, active ? m_lookSource->activeStrength : m_lookSource->litStrength);
        if (!m_activeLook.Image().isNull() && !m_litLook.Image().isNull())
            m_lookSource.reset();
    }
    return look;
}

bool TBoardHighlight::SameGroup(const TBoardHighlight &other) const
{
    return other.m_title == m_title && other.m_highlightType == m_highlightType;
}

std::vector<TBoardHighlight *> TBoardHighlight::GroupAmongSiblings() const
{
    std::vector<TBoardHighlight *> group;
    if (!Parent())
        return group;
    for (TControl *sibling : Parent()->Controls()) {
        auto *circle = dynamic_cast<TBoardHighlight *>(sibling);
        if (circle && SameGroup(*circle))
            group.push_back(circle);
    }
    return group;
}

std::vector<TBoardHighlight *> TBoardHighlight::LinkedCircles() const
{
    if (!BoardImage())
        return {};
    return GroupAmongSiblings();
}

const TBoardImage *TBoardHighlight::BoardImage() const
{
    if (!Parent() || Parent()->ClassName() != QLatin1String("TBoardImage"))
        return nullptr;
    return dynamic_cast<const TBoardImage *>(Parent());
}

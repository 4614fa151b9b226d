// SPDX-License-Identifier: MIT
#include "threejumper.h"

#include "application.h"
#include "focusmark.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTimer>

#include <optional>

namespace {
TJumperState NextState(TJumperState state, bool allowOpen)
{
    switch (state) {
    case TJumperState::jsOpen:
        return TJumperState::jsLeft;
    case TJumperState::jsLeft:
        return TJumperState::jsRight;
    case TJumperState::jsRight:
        break;
    }
    return allowOpen ? TJumperState::jsOpen : TJumperState::jsLeft;
}
std::optional<TScreenSide> ArrowSide(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return TScreenSide::sdLeft;
    case Qt::Key_Right:
        return TScreenSide::sdRight;
    case Qt::Key_Up:
        return TScreenSide::sdTop;
    case Qt::Key_Down:
        return TScreenSide::sdBottom;
    default:
        return std::nullopt;
    }
}
} // namespace

TThreeJumper::TThreeJumper(TComponent *owner) : TGraphicControl(owner)
{
    SetBounds(Left(), Top(), 43, 18);
    setFocusPolicy(Qt::TabFocus);
    new TFocusMark(this);
}

void TThreeJumper::SetJumperState(TJumperState state)
{
    if (state == m_jumperState || (state == TJumperState::jsOpen && !m_allowOpen))
        return;
    m_jumperState = state;
    Invalidate();
    AnnounceState();
}

void TThreeJumper::AnnounceState()
{
    if (!QAccessible::isActive())
        return;
    // The position's words are the program's, which its click handler
    // writes after the state has changed: told once that handler has run.
    QTimer::singleShot(0, this, [this] {
        QAccessibleValueChangeEvent event(this, int(m_jumperState));
        QAccessible::updateAccessibility(&event);
    });
}

void TThreeJumper::SetOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation)
        return;
    if (IsVertical(orientation) != IsVertical(m_orientation))
        m_swapPending = true;
    m_orientation = orientation;
    Invalidate();
}

template <class T>
void TThreeJumper::SetLook(T &field, T value)
{
    if (value == field)
        return;
    field = value;
    Invalidate();
}

void TThreeJumper::SetBaseColor(TColor color)
{
    SetLook(m_baseColor, color);
}

void TThreeJumper::SetPinColor(TColor color)
{
    SetLook(m_pinColor, color);
}

void TThreeJumper::SetJumperColor(TColor color)
{
    SetLook(m_jumperColor, color);
}

void TThreeJumper::SetBorderStyle(TBorderStyle style)
{
    SetLook(m_borderStyle, style);
}

void TThreeJumper::SetAllowOpen(bool allow)
{
    if (allow == m_allowOpen)
        return;
    m_allowOpen = allow;
    if (!allow && m_jumperState == TJumperState::jsOpen)
        SetJumperState(TJumperState::jsLeft);
    Invalidate();
}

void TThreeJumper::Click()
{
    SetJumperState(NextState(m_jumperState, m_allowOpen));
    TGraphicControl::Click();
}

void TThreeJumper::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers != Qt::NoModifier) {
        TGraphicControl::keyPressEvent(event);
    } else if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        CallGuarded([this] { Click(); });
    } else if (const std::optional<TScreenSide> side = ArrowSide(key)) {
        // The cap goes over the pin on that side, if it lies that way.
        for (const TJumperState capped : {TJumperState::jsLeft, TJumperState::jsRight})
            if (CoveredSide(capped, m_orientation) == *side && capped != m_jumperState)
                CallGuarded([this, capped] {
                    SetJumperState(capped);
                    TGraphicControl::Click();
                });
    } else {
        TGraphicControl::keyPressEvent(event);
    }
}

TColor TThreeJumper::BackgroundColor() const
{
    // By class name: the jumper sits on radio panels without depending on them.
    if (Parent() && Parent()->ClassName() == QLatin1String("TRadioPanel"))
        return Parent()->Color();
    return clBtnFace;
}

void TThreeJumper::Paint()
{
    const int width = Width();
    const int height = Height();
    const bool vertical = IsVertical(m_orientation);
    const int w = vertical ? height : width;
    const int h = vertical ? width : height;

    m_drawBitmap.SetSize(w, h);
    DrawJumper(m_drawBitmap.Canvas(), w, h,
               TJumperLook{BackgroundColor(), m_baseColor, m_pinColor, m_jumperColor,
                           m_borderStyle == TBorderStyle::bsSingle, m_jumperState});
    TurnJumper(m_drawBitmap, m_orientation, m_showBitmap);

    if (m_swapPending) {
        m_swapPending = false;
        // The new size paints again, and that paint draws the turned shape
        // at it.
        if (m_painted)
            SetBounds(Left(), Top(), height, width);
    }
    Canvas().CopyRect(0, 0, m_showBitmap.Image(), TRect{0, 0, Width(), Height()});
    m_painted = true;
}

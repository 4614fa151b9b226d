// SPDX-License-Identifier: MIT
#include "threejumper.h"

#include "application.h"
#include "focusmark.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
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
    // On a scaled screen the jumper is drawn with the screen's own pixels,
    // not drawn small and enlarged.
    SetScreenPixels(true);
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
    // The canvas has the screen's pixels over the control: its own at
    // 100 %, twice as many each way at 200 %. The drawing fills those that
    // show the control, its lines as many pixels wide as a pixel of the
    // control is (rounded). At 125 % or 150 % a screen pixel that the control
    // only partly covers may not show it: Qt shows a control between its
    // edges each rounded to the nearest pixel boundary, and the drawing
    // keeps within the same, so that no outline falls outside.
    const qreal scale = CanvasTransform().m11();
    const QRectF exact = CanvasTransform().mapRect(QRectF(rect()));
    const QRect shown(QPoint(qRound(exact.left()), qRound(exact.top())),
                      QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    const bool vertical = IsVertical(m_orientation);
    const int w = vertical ? shown.height() : shown.width();
    const int h = vertical ? shown.width() : shown.height();

    const TColor background = BackgroundColor();
    m_drawBitmap.SetSize(w, h);
    DrawJumper(m_drawBitmap.Canvas(), w, h,
               TJumperLook{background, m_baseColor, m_pinColor, m_jumperColor,
                           m_borderStyle == TBorderStyle::bsSingle, m_jumperState, std::max(1, qRound(scale))});
    TurnJumper(m_drawBitmap, m_orientation, m_showBitmap);

    if (m_swapPending) {
        m_swapPending = false;
        // The new size paints again, and that paint draws the turned shape
        // at it.
        if (m_painted)
            SetBounds(Left(), Top(), Height(), Width());
    }
    TCanvas &canvas = Canvas();
    if (shown != QRect(QPoint(0, 0), CanvasSize())) {
        const TBrush brush = canvas.Brush;
        canvas.Brush = TBrush{background, TBrushStyle::bsSolid};
        canvas.FillRect(TRect{0, 0, CanvasSize().width(), CanvasSize().height()});
        canvas.Brush = brush;
    }
    canvas.CopyRect(shown.x(), shown.y(), m_showBitmap.Image(), TRect{0, 0, m_showBitmap.Width(), m_showBitmap.Height()});
    m_painted = true;
}

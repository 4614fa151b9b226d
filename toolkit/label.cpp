// SPDX-License-Identifier: MIT
#include "label.h"

#include <QEvent>

namespace {
Qt::Alignment ToQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}
} // namespace

TLabel::TLabel(TComponent *owner) : TWidgetControl<QLabel>(owner)
{
    // A caption is text to show, never markup, and a click on it leaves the
    // focus where it was.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(ToQtAlignment(m_alignment));
    setAutoFillBackground(!m_transparent);
    AdjustBounds();
}

void TLabel::SetCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    setAlignment(ToQtAlignment(alignment));
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    AdjustBounds();
}

void TLabel::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    setAutoFillBackground(!transparent);
    update();
}

void TLabel::SetColor(TColor color)
{
    TControl::SetColor(color);
    // A transparent label keeps its colour for when it stops being one.
    setAutoFillBackground(!m_transparent);
}

void TLabel::Loaded()
{
    TWidgetControl<QLabel>::Loaded();
    AdjustBounds();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // A description gives caption, font and AutoSize in any order; only the
    // outcome counts.
    if (!m_autoSize || ComponentState().testFlag(csLoading))
        return;
    const QSize extent = fontMetrics().size(0, text());
    int left = Left();
    if (m_alignment == TAlignment::taRightJustify)
        left += Width() - extent.width();
    SetBounds(left, Top(), extent.width(), extent.height());
}

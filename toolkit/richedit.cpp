// SPDX-License-Identifier: MIT
#include "richedit.h"

#include <QIODevice>

#include "rtfreader.h"

TRichEdit::TRichEdit(TComponent *owner) : TWidgetControl<QTextEdit>(owner)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    SetScrollBars(TScrollStyle::ssNone);
}

void TRichEdit::SetScrollBars(TScrollStyle style)
{
    ApplyScrollStyle(*this, style);
}

void TRichEdit::SetColor(TColor color)
{
    TControl::SetColor(color);
    // The text area is the viewport, painted in the base colour.
    ApplyColor(viewport(), QPalette::Base);
}

void TRichEdit::LoadFromStream(QIODevice &stream)
{
    ReadRtf(stream.readAll(), *document());
    // A new page is read from its top; the caret would otherwise stay where
    // the reading left it, at the end, and the view would follow it there.
    moveCursor(QTextCursor::Start);
}

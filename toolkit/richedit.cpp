// SPDX-License-Identifier: MIT
#include "richedit.h"

#include "fontfamily.h"
#include "rtfreader.h"

#include <QIODevice>
#include <QTextBlock>
#include <QTextCursor>

#include <vector>

TRichEdit::TRichEdit(TComponent *owner) : TWidgetControl<QTextEdit>(owner)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    SetScrollBars(TScrollStyle::ssNone);
    // The page names its own faces; none takes the dialog font's narrowing.
    QFont unstretched = font();
    unstretched.setStretch(QFont::Unstretched);
    setFont(unstretched);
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
    DropTrailingBlankParagraphs();
    UseInstalledFamilies();
    // A new page is read from its top; the caret would otherwise stay where
    // the reading left it, at the end, and the view would follow it there.
    moveCursor(QTextCursor::Start);
}

void TRichEdit::DropTrailingBlankParagraphs()
{
    // A page that ends its paragraphs with blank lines ends with empty
    // paragraphs that show nothing, but that a screen reader reads out.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    while (end.block().text().isEmpty() && end.block().previous().isValid())
        end.deletePreviousChar();
}

void TRichEdit::UseInstalledFamilies()
{
    // The reader keeps the families the text names; a page written for
    // Windows names fonts that are missing here. The runs are gathered
    // first, since changing a format may join or split them.
    struct Run
    {
        int start;
        int end;
        QString family;
    };
    std::vector<Run> runs;
    QTextDocument *text = document();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QStringList families = piece.charFormat().fontFamilies().toStringList();
            if (families.isEmpty())
                continue;
            const QString installed = InstalledFamily(families.first());
            if (installed != families.first())
                runs.push_back({piece.position(), piece.position() + piece.length(), installed});
        }
    }
    QTextCursor cursor(text);
    for (const Run &run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamilies({run.family});
        cursor.mergeCharFormat(format);
    }
}

// SPDX-License-Identifier: MIT
#include "memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

int TMemoLines::Count() const
{
    const QTextDocument *document = m_edit->document();
    const int blocks = document->blockCount();
    // The block after a final line break is empty and is no line of its own.
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Memo line index out of range");
    return m_edit->document()->findBlockByNumber(index).text();
}

QStringList TMemoLines::ToList() const
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i)
        lines << Strings(i);
    return lines;
}

template <class Edit>
void TMemoLines::Unrecorded(Edit &&edit)
{
    // Qt records every edit made through a cursor, read-only memo or not: a
    // log or a running calibration would grow its history for as long as it
    // runs, and Ctrl+Z in an editable memo would take back what the program
    // said. Switching the history off empties it, and rightly so: the steps
    // recorded before hold positions in the text as it was, which the
    // program's edit may have moved, so undoing them could remove its lines.
    QTextDocument *document = m_edit->document();
    const bool recording = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    edit();
    document->setUndoRedoEnabled(recording);
}

void TMemoLines::Add(const QString &line)
{
    Unrecorded([&] {
        QTextCursor cursor(m_edit->document());
        cursor.movePosition(QTextCursor::End);
        if (!cursor.block().text().isEmpty())
            cursor.insertText(QStringLiteral("\n"));
        cursor.insertText(line + QLatin1Char('\n'));
        ShowCaretAt(cursor);
    });
}

void TMemoLines::Insert(int index, const QString &line)
{
    if (index < 0 || index > Count())
        throw std::out_of_range("Memo line index out of range");
    if (index == Count())
        return Add(line);
    Unrecorded([&] {
        QTextCursor cursor(m_edit->document()->findBlockByNumber(index));
        cursor.insertText(line + QLatin1Char('\n'));
        ShowCaretAt(cursor);
    });
}

void TMemoLines::Set(int index, const QString &line)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Memo line index out of range");
    Unrecorded([&] {
        QTextCursor cursor(m_edit->document()->findBlockByNumber(index));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line);
        ShowCaretAt(cursor);
    });
}

void TMemoLines::ShowCaretAt(const QTextCursor &cursor)
{
    // As in a classic edit control, changed text leaves the caret behind it
    // and scrolled into view, so that an appended log line is seen.
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

// Qt's clear and setPlainText leave no undo history behind them.
void TMemoLines::Clear()
{
    m_edit->clear();
}

void TMemoLines::Assign(const QStringList &lines)
{
    // No line break after the last line, so that the text, which a screen
    // reader reads too, holds the lines and nothing more; only a last line
    // that is empty needs one, as a final break starts no line.
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += QLatin1Char('\n');
    m_edit->setPlainText(text);
}

TMemo::TMemo(TComponent *owner) : TWidgetControl<QPlainTextEdit>(owner)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetScrollBars(TScrollStyle::ssNone);
    // As in a classic memo, Tab moves on to the next control rather than
    // typing a tab into the text.
    setTabChangesFocus(true);
    // A classic edit control leaves one pixel between its border and the
    // text, not Qt's four: text laid out for it would wrap early in ours.
    document()->setDocumentMargin(1);
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    ApplyScrollStyle(*this, style);
}

void TMemo::SetWordWrap(bool wordWrap)
{
    setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    // Qt's read-only text answers only the mouse; a classic one keeps its
    // caret, so the keyboard can still move through the text and copy it.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemo::SetColor(TColor color)
{
    TControl::SetColor(color);
    // The text area is the viewport, painted in the base colour.
    ApplyColor(viewport(), QPalette::Base);
}

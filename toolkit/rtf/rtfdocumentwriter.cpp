// SPDX-License-Identifier: MIT
#include "rtfdocumentwriter.h"

#include <QTextBlockFormat>
#include <QTextDocument>

namespace {
bool IsNonCharacter(char16_t c)
{
    // QTextDocument takes U+FDD0 and U+FDD1 in its text for frame boundaries
    // and U+FFFC for an embedded object: as text they would break its structure.
    return (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF;
}

// Drops control characters other than the tab (line breaks in the source are
// not text) and replaces what cannot stand as text, unpaired surrogate
// halves included, with the replacement character.
QString Cleaned(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t')
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cleaned += text[i];
            cleaned += text[++i];
        } else if (QChar::isSurrogate(c) || IsNonCharacter(c)) {
            cleaned += QChar::ReplacementCharacter;
        } else {
            cleaned += text[i];
        }
    }
    return cleaned;
}
} // namespace

TRtfDocumentWriter::TRtfDocumentWriter(QTextDocument &document) : m_cursor(&document)
{
    m_cursor.movePosition(QTextCursor::End);
}

void TRtfDocumentWriter::AddText(const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    if (format != m_runFormat) {
        Flush();
        m_runFormat = format;
    }
    m_run += QString(m_cellEnds, QLatin1Char('\t'));
    m_cellEnds = 0;
    m_run += text;
}

void TRtfDocumentWriter::AddParagraph(const QTextCharFormat &format)
{
    Flush();
    m_cellEnds = 0;
    m_cursor.insertBlock(QTextBlockFormat(), format);
}

void TRtfDocumentWriter::EndCell()
{
    ++m_cellEnds;
}

void TRtfDocumentWriter::Finish()
{
    Flush();
}

void TRtfDocumentWriter::Flush()
{
    if (!m_run.isEmpty())
        m_cursor.insertText(Cleaned(m_run), m_runFormat);
    m_run.clear();
}

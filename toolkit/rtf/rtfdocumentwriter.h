// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

// Appends formatted text, paragraph breaks and table cell ends to the end of
// a document. Runs in the same format are joined before they reach the
// document, and characters a document must not hold as text are cleaned out
// on the way.
class TRtfDocumentWriter
{
public:
    explicit TRtfDocumentWriter(QTextDocument &document);

    void AddText(const QString &text, const QTextCharFormat &format);
    // Ends the paragraph; the new one starts in the given format.
    void AddParagraph(const QTextCharFormat &format);
    // Ends a table cell: a tab before the next text of the same paragraph,
    // so that a row reads "a<tab>b" and an empty cell keeps its column. The
    // tabs of cells that end a paragraph are dropped.
    void EndCell();
    // Writes out what is still held back; call once at the end.
    void Finish();

private:
    void Flush();

    QTextCursor m_cursor;
    QString m_run;
    QTextCharFormat m_runFormat;
    qsizetype m_cellEnds = 0; // cells ended since the last text
};

// SPDX-License-Identifier: MIT
#pragma once

#include "scrollstyle.h"
#include "widgetcontrol.h"

#include <QPlainTextEdit>
#include <QTextCursor>

class TMemo;

// A memo's text as whole lines, counted from 0. A line the memo wraps on
// screen still counts once; a final line break does not start a new line.
// What the program writes through these lines is no edit of the user's and
// cannot be undone: it also ends the user's undo history, whose steps hold
// positions in the text as it was before. Typing after it can be undone.
class TMemoLines
{
public:
    explicit TMemoLines(QPlainTextEdit *edit) : m_edit(edit) {}

    int Count() const;
    QString Strings(int index) const;
    QStringList ToList() const;
    void Add(const QString &line);
    void Insert(int index, const QString &line);
    void Set(int index, const QString &line);
    void Clear();
    void Assign(const QStringList &lines);

private:
    // Runs edit with the document's undo history switched off.
    template <class Edit>
    void Unrecorded(Edit &&edit);
    void ShowCaretAt(const QTextCursor &cursor);

    QPlainTextEdit *m_edit;
};

// A multi-line text box. By default it wraps long lines at its width and
// lets the user edit; without WordWrap a long line stays one line and the
// text scrolls sideways. A ReadOnly memo can still be read, selected and
// copied with mouse and keyboard.
class TMemo : public TWidgetControl<QPlainTextEdit>
{
public:
    explicit TMemo(TComponent *owner);

    TMemoLines &Lines() { return m_lines; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return lineWrapMode() == QPlainTextEdit::WidgetWidth; }
    void SetWordWrap(bool wordWrap);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    void SetColor(TColor color) override;

private:
    TMemoLines m_lines{this};
};

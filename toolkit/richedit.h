// SPDX-License-Identifier: MIT
#pragma once

#include "scrollstyle.h"
#include "widgetcontrol.h"

#include <QTextEdit>

class QIODevice;

// A text box that shows formatted text loaded from RTF; it wraps lines at
// its width and, unless read-only, lets the user edit.
class TRichEdit : public TWidgetControl<QTextEdit>
{
public:
    explicit TRichEdit(TComponent *owner);

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void SetScrollBars(TScrollStyle style);
    void SetColor(TColor color) override;

    // Replaces the content with the RTF read from the stream's current
    // position to its end. Damaged RTF shows as much as can be read, and a
    // stream that holds no RTF at all shows as plain text. Empty paragraphs
    // at the end go. The caret goes to the start, and the view with it.
    void LoadFromStream(QIODevice &stream);
    // The content as plain text, paragraphs separated by '\n'.
    QString Text() const { return toPlainText(); }

private:
    void DropTrailingBlankParagraphs();
    // Puts installed free families in place of the classic names the text asks for.
    void UseInstalledFamilies();
};

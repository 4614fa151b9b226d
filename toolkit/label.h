// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QLabel>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A line of text on a window. It never takes the keyboard focus. With
// AutoSize on (the default) every change of caption or font makes the label
// as large as its text, a right-justified one keeping its right edge; bounds
// given in between stand until the next such change. While its description
// is read it waits, and sizes itself once, when loaded; a label built in code
// keeps a stored size if AutoSize is turned off before the caption is set.
// Unless Transparent, it paints its background in the parent's colour,
// hiding whatever the parent drew under it.
class TLabel : public TWidgetControl<QLabel>
{
public:
    explicit TLabel(TComponent *owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    void SetColor(TColor color) override;

protected:
    void Loaded() override;
    void changeEvent(QEvent *event) override;

private:
    void AdjustBounds();

    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_autoSize = true;
    bool m_transparent = false;
};

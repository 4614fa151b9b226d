// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QCheckBox>

// Puts the toolkit's Caption and Checked accessors over Qt's check box, which holds both values
// itself, so nothing needs synchronising.
class TCheckBox : public TWidgetControl<QCheckBox>
{
public:
    explicit TCheckBox(TComponent *owner) : TWidgetControl<QCheckBox>(owner) {}

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};

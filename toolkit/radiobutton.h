// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QRadioButton>

#include <vector>

// A radio button that excludes the other radio buttons of its parent control.
// Turning it on, by the user or by SetChecked, first turns its siblings off
// and then fires OnClick; turning it off, or setting the value it already
// has, fires nothing. Only the checked button of a group is a Tab stop; the
// arrow keys move the selection between the siblings.
class TRadioButton : public TWidgetControl<QRadioButton>
{
public:
    explicit TRadioButton(TComponent *owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    // A click turns the button on; it never turns a radio button off.
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // This button and its siblings that the user can reach, in tab order.
    std::vector<TRadioButton *> Group() const;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QRadioButton>

#include <vector>

// A radio button that excludes the other radio buttons of its parent control.
// Turning it on, by the user, by SetChecked or by Qt's own setChecked() or
// toggle(), first turns its siblings off and then fires OnClick; turning it
// off, or setting the value it already has, fires nothing. Only the checked button of a group is a Tab stop; the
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
    // The steps that follow a change of the checked state: the Tab stop,
    // then, when turned on, the siblings off and OnClick.
    void CheckedChanged(bool checked);
    // This button and its siblings that the user can reach, in tab order.
    std::vector<TRadioButton *> Group() const;

    // SetChecked takes the steps itself, so that a failing OnClick reaches
    // its caller.
    bool m_settingChecked = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QGroupBox>

class QRadioButton;

// A framed group of radio buttons, one per item; ItemIndex is the selected
// item, -1 when none is.
class TRadioGroup : public TWidgetControl<QGroupBox>
{
public:
    explicit TRadioGroup(TComponent *owner);

    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
    QStringList Items() const;
    void SetItems(const QStringList &items);
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    void SetTabStop();

    QList<QRadioButton *> m_buttons;
};

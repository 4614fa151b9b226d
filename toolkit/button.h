// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QPushButton>

class QShortcut;

// A push button. The Cancel button of a window is also pressed by Esc.
class TButton : public TWidgetControl<QPushButton>
{
public:
    explicit TButton(TComponent *owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Cancel() const { return m_escape != nullptr; }
    void SetCancel(bool cancel);

private:
    QShortcut *m_escape = nullptr;
};

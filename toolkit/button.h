// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QPushButton>

class QShortcut;

// A push button. Enter presses the focused button, or else the Default button
// of the active window; Esc presses the window's Cancel button. One button
// may be both.
class TButton : public TWidgetControl<QPushButton>
{
public:
    explicit TButton(TComponent *owner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Default() const { return m_enter != nullptr; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_escape != nullptr; }
    void SetCancel(bool cancel);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QShortcut *m_enter = nullptr;
    QShortcut *m_escape = nullptr;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The dotted rectangle that shows which control has the keyboard focus, for
// a control that paints no focus of its own. It is drawn on a transparent
// layer over the control, so the control's own pixels never change, and, as
// classic windows do, only once the user has moved the focus there with the
// keyboard: a mouse user's screen stays exactly as it was. The layer is made
// at the first such moment. Owned by the control it watches.
class TFocusMark : public QObject
{
public:
    explicit TFocusMark(QWidget *target);
    // The layer belongs to the control's parent; it goes with the control.
    ~TFocusMark() override;

    // Whether the mark is on screen now.
    bool Shown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show();
    void Hide();
    void Paint();

    QWidget *m_target;
    QPointer<QWidget> m_layer;
    // The keyboard brought the focus here once; from then on the mark
    // follows the focus, also when the window is activated again.
    bool m_keyboardUsed = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The mark that shows which control has the keyboard focus, for a control
// that paints no focus of its own: a black, white and black band around the
// control, which stands out on any colour beneath. It is drawn on a
// transparent layer over the control, so the control's own pixels never
// change, and, as classic windows do, only while the keyboard is what the
// user works with: when the focus came by Tab, or the user's last input was
// a key (F6 or Esc back to the window, say). After a mouse click the screen
// stays exactly as it was. The layer is made at the first such moment.
// Owned by the control it watches.
class TFocusMark : public QObject
{
public:
    explicit TFocusMark(QWidget *target);
    // The layer belongs to the control's parent; it goes with the control.
    ~TFocusMark() override;

    // Whether the mark is on screen now.
    bool Shown() const;
    // How far the band reaches out beyond the control, in pixels.
    static constexpr int Outset = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show();
    void Hide();
    void Paint();

    QWidget *m_target;
    QPointer<QWidget> m_layer;
};

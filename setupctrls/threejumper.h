// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "borderstyle.h"
#include "graphiccontrol.h"
#include "jumperdrawing.h"

// A three-pin jumper block as it sits on the board: a base with three pins
// in a row and, unless the jumper is off, a cap over two neighbouring pins.
// A click moves the cap to the next place and then fires OnClick, so the
// handler sees the new state; setting the state from code fires nothing.
// On a radio panel it takes the panel's colour as its background.
// It is a Tab stop, not a click one (a click leaves no focus mark); Space
// or Enter steps it as a click does, and an arrow key puts the cap over the
// pin on that side (as seen on screen), firing OnClick when it moves.
class TThreeJumper : public TGraphicControl
{
public:
    explicit TThreeJumper(TComponent *owner);

    TJumperState JumperState() const { return m_jumperState; }
    // jsOpen is refused without a word while AllowOpen is false.
    void SetJumperState(TJumperState state);
    // Turning between lying and standing exchanges Width and Height at the
    // next paint, unless the control has never been painted: a stored size
    // already fits the stored orientation.
    TOrientationType Orientation() const { return m_orientation; }
    void SetOrientation(TOrientationType orientation);
    TColor BaseColor() const { return m_baseColor; }
    void SetBaseColor(TColor color);
    TColor PinColor() const { return m_pinColor; }
    void SetPinColor(TColor color);
    TColor JumperColor() const { return m_jumperColor; }
    void SetJumperColor(TColor color);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    // Switching it off while the jumper is open puts the cap on the left.
    bool AllowOpen() const { return m_allowOpen; }
    void SetAllowOpen(bool allow);

    void Click() override;

protected:
    void Paint() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Stores a changed colour or style and repaints; an equal value does nothing.
    template <class T>
    void SetLook(T &field, T value);
    TColor BackgroundColor() const;
    // Tells a listening screen reader that the position changed.
    void AnnounceState();

    TOrientationType m_orientation = TOrientationType::otUp;
    TJumperState m_jumperState = TJumperState::jsOpen;
    TBitmap m_showBitmap; // the drawing turned to the orientation
    TBitmap m_drawBitmap; // the unturned drawing
    bool m_swapPending = false;
    bool m_painted = false;
    TColor m_baseColor = clGray;
    TColor m_jumperColor = clMaroon;
    TColor m_pinColor = clYellow;
    TBorderStyle m_borderStyle = TBorderStyle::bsSingle;
    bool m_allowOpen = true;
};

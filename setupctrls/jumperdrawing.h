// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "graphics.h"

#include <cstdint>

// Where the cap sits; left and right are in the unturned drawing.
enum class TJumperState : uint8_t { jsOpen, jsLeft, jsRight };
// otUp is the unturned drawing (pins in a row), otDown a half turn, otLeft a
// quarter turn counter-clockwise (the drawing's left end at the bottom),
// otRight a quarter turn clockwise (its left end at the top).
enum class TOrientationType : uint8_t { otUp, otDown, otLeft, otRight };

// otLeft and otRight stand the drawing on end; otUp and otDown keep it lying.
bool IsVertical(TOrientationType orientation);

// A side of the jumper as it is seen on screen.
enum class TScreenSide : uint8_t { sdLeft, sdRight, sdTop, sdBottom };
// The outer pin that a cap in jsLeft or jsRight covers, as seen on screen:
// the drawing's left pin is on the right after a half turn, at the bottom
// after a quarter turn counter-clockwise and at the top after one clockwise.
TScreenSide CoveredSide(TJumperState capped, TOrientationType orientation);

// The parts of an unturned w x h jumper, in the drawing's own pixels.
struct TJumperGeometry
{
    int P = 0; // horizontal centre of the left pin; the right one is at w - P
    int R = 0; // pin radius
    int cx = 0; // centre of the middle pin
    int cy = 0; // vertical centre of all pins
    int G = 0; // the pin pitch plus 2: a cap reaches G div 2 past the middle pin's centre
};
TJumperGeometry JumperGeometry(int w, int h);

// What one drawing shows.
struct TJumperLook
{
    TColor Background = clBtnFace;
    TColor BaseColor = clGray;
    TColor PinColor = clYellow;
    TColor JumperColor = clMaroon;
    bool Outlined = true; // a black outline round the base
    TJumperState State = TJumperState::jsOpen;
    // The outlines' width and the base's inset from the edge, in the
    // drawing's pixels: 1 in the control's own, more where the drawing has
    // the finer pixels of a scaled screen, so the lines keep their weight.
    int LineWidth = 1;
};

// Draws the unturned jumper over the top-left w x h of the canvas: the
// background, the base, the cap and the pins, in that order. The canvas's pen
// and brush are as they were when it returns.
void DrawJumper(TCanvas &canvas, int w, int h, const TJumperLook &look);

// Sizes `turned` to the drawing turned by orientation and copies every pixel
// of `drawing` to its turned place.
void TurnJumper(const TBitmap &drawing, TOrientationType orientation, TBitmap &turned);

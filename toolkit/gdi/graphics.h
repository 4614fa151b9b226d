// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <cstdint>

// A colour value has red in its lowest byte, then green, then blue; a value
// with the top bit set names a system colour, resolved from the palette.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clWindow = 0x80000005;
// What a pixel read outside a bitmap answers.
constexpr TColor CLR_INVALID = 0xFFFFFFFF;

QColor ColorToQColor(TColor color);

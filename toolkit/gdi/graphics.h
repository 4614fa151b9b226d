// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <cstdint>

// A colour value has red in its lowest byte, then green, then blue; a value
// with the top bit set names a system colour, resolved from the palette.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clWindow = 0x80000005;

QColor ColorToQColor(TColor color);

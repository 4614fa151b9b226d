// SPDX-License-Identifier: MIT
#include "graphics.h"

#include <QGuiApplication>
#include <QPalette>

// Turns a TColor into a QColor, taking system colours from the application's current palette and
// unpacking others byte by byte: clYellow, 0x00FFFF, gives red 255, green 255, blue 0.
QColor ColorToQColor(TColor color)
{
    if (color & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clWindow:
            return palette.color(QPalette::Base);
        // Covers clBtnFace and every other value with the top bit set, CLR_INVALID included.
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

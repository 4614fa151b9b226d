// SPDX-License-Identifier: MIT
#pragma once

class QAbstractScrollArea;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Shows the scroll bars the style names at all times and hides the others,
// as a classic edit control does.
void ApplyScrollStyle(QAbstractScrollArea &area, TScrollStyle style);

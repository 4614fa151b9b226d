// SPDX-License-Identifier: MIT
#pragma once

// A rectangle in the classic toolkit's terms: Right and Bottom are exclusive,
// so the pixels covered are Left .. Right - 1 by Top .. Bottom - 1, and a
// rectangle whose Right is not beyond its Left covers nothing.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

// SPDX-License-Identifier: MIT
#include "graphic.h"

// Notifies OnChange only when the flag really changes; setting the same value stays silent.
void TGraphic::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange)
        OnChange();
}

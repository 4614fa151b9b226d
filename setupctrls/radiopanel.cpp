// SPDX-License-Identifier: MIT
#include "radiopanel.h"

// Makes the panel flat and hidden; anchors given before InPopup is set are only stored, for
// FinalAnchors to return.
TRadioPanel::TRadioPanel(TComponent *owner) : TPanel(owner)
{
    SetBevelOuter(TBevelCut::bvNone);
    SetBounds(Left(), Top(), 194, 100);
    SetVisible(false);
}

void TRadioPanel::SetFinalAnchors(TAnchors anchors)
{
    m_finalAnchors = anchors;
    if (InPopup)
        SetAnchors(anchors);
}

// SPDX-License-Identifier: MIT
#pragma once

#include "customcontrol.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container for other controls: its background in Color (the button face
// until one is set), framed by a one-pixel outer bevel unless BevelOuter is
// bvNone.
class TPanel : public TCustomControl
{
public:
    explicit TPanel(TComponent *owner);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevelCut m_bevelOuter = TBevelCut::bvRaised;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "customcontrol.h"

// A control without a surface of its own: it paints over what its parent
// (and any control below it) painted in its rectangle. Paint() draws on
// Canvas(), which starts out holding exactly those pixels, so a control can
// read what lies under it; the result is copied to the screen in one block.
class TGraphicControl : public TCustomControl
{
public:
    explicit TGraphicControl(TComponent *owner);

    // Valid while Paint() runs.
    TCanvas &Canvas() { return m_surface.Canvas(); }

protected:
    virtual void Paint() {}
    void paintEvent(QPaintEvent *event) final;

private:
    void CopyUnder(QPainter &painter);

    TBitmap m_surface;
};

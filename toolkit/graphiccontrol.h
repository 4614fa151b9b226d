// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap.h"
#include "customcontrol.h"

#include <QTransform>

// A control without a surface of its own: it paints over what its parent
// (and any control below it) painted in its rectangle. Paint() draws on
// Canvas(), which starts out holding exactly those pixels, so a control can
// read what lies under it; the result is copied to the screen in one block.
//
// What lies under it is the parent's own drawing where the parent can give
// it (TControl::DrawContent), so that it does not depend on what reached
// the screen; otherwise the pixels that the paint pass holds, or the
// parent's colour where those cannot be read.
class TGraphicControl : public TCustomControl
{
public:
    explicit TGraphicControl(TComponent *owner);

    // Valid while Paint() runs.
    TCanvas &Canvas() { return m_surface.Canvas(); }

protected:
    virtual void Paint() {}
    void paintEvent(QPaintEvent *event) final;

    // By default the canvas has one pixel per pixel of the control, and a
    // scaled screen (200 %, say) enlarges the result. A control that draws
    // in screen pixels instead gets a canvas over its rectangle at the
    // scale of the surface being painted, so nothing is scaled twice.
    void SetScreenPixels(bool on) { m_screenPixels = on; }
    // Maps the control's coordinates to the canvas' pixels in the paint
    // that is running: identity unless the control draws in screen pixels
    // on a scaled surface. Two paints with the same mapping see the same
    // pixels of the parent's drawing in the same places.
    const QTransform &CanvasTransform() const { return m_canvasTransform; }
    // Valid while Paint() runs.
    QSize CanvasSize() const { return {m_surface.Width(), m_surface.Height()}; }

private:
    // Sizes the canvas and works out its mapping for a paint whose surface
    // maps the control by device; returns the canvas' place on the surface.
    QPoint SetUpCanvas(const QTransform &device);
    // Fills the canvas with the parent's own drawing; false where the
    // parent gives none.
    bool CopyParentDrawing();
    void CopyUnder(QPainter &painter, QPoint origin);

    TBitmap m_surface;
    bool m_screenPixels = false;
    QTransform m_canvasTransform;
};

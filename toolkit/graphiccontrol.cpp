// SPDX-License-Identifier: MIT
#include "graphiccontrol.h"

#include <QPaintEngine>
#include <QPainter>

TGraphicControl::TGraphicControl(TComponent *owner) : TCustomControl(owner)
{
    // Not opaque: the parent paints the rectangle first, so its pixels are
    // there to be read.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QPoint TGraphicControl::SetUpCanvas(const QTransform &device)
{
    if (!m_screenPixels) {
        m_canvasTransform = QTransform();
        m_surface.SetSize(width(), height());
        return device.map(QPointF(0, 0)).toPoint();
    }
    // Whole pixels of the surface, covering the control's rectangle even
    // where a fractional scale puts its edges inside a pixel.
    const QRect area = device.mapRect(QRectF(rect())).toAlignedRect();
    m_canvasTransform = device * QTransform::fromTranslate(-area.x(), -area.y());
    m_surface.SetSize(area.width(), area.height());
    return area.topLeft();
}

bool TGraphicControl::CopyParentDrawing()
{
    return Parent() && Parent()->DrawContent(m_surface.PaintDevice(),
                                             QTransform::fromTranslate(-x(), -y()) * m_canvasTransform);
}

void TGraphicControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The mapping of the surface being painted (the window's backing store
    // or a grab): the control's place in it and the screen's scale.
    const QTransform device = painter.deviceTransform();
    const QPoint origin = SetUpCanvas(device);
    CopyUnder(painter, origin);
    Paint();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_screenPixels) {
        // Undoes the surface's own mapping, so the canvas lands pixel for
        // pixel at its origin.
        painter.setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()) * device.inverted());
    }
    painter.drawImage(0, 0, m_surface.Image());
}

void TGraphicControl::CopyUnder(QPainter &painter, QPoint origin)
{
    if (CopyParentDrawing())
        return;
    // Qt paints a window into one image, parent before children, whether on
    // screen (the backing store) or for a grab; the control's rectangle in it
    // holds what was painted under the control in this pass. Its pixels are
    // the surface's, so they fit the canvas unless the canvas has the
    // control's pixels and the surface is scaled.
    const QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image && (m_screenPixels || device->devicePixelRatioF() == 1.0)) {
        m_surface.Canvas().CopyRect(0, 0, *static_cast<const QImage *>(device),
                                    TRect{origin.x(), origin.y(), origin.x() + m_surface.Width(),
                                          origin.y() + m_surface.Height()});
        return;
    }
    // A scaled or foreign surface: the parent's background colour stands in.
    TCanvas &canvas = m_surface.Canvas();
    const TBrush brush = canvas.Brush;
    canvas.Brush = TBrush{Parent() ? Parent()->Color() : clBtnFace, TBrushStyle::bsSolid};
    canvas.FillRect(TRect{0, 0, m_surface.Width(), m_surface.Height()});
    canvas.Brush = brush;
}

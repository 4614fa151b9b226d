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

void TGraphicControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_surface.SetSize(width(), height());
    CopyUnder(painter);
    Paint();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_surface.Image());
}

void TGraphicControl::CopyUnder(QPainter &painter)
{
    // Qt paints a window into one image, parent before children, whether on
    // screen (the backing store) or for a grab; the control's rectangle in it
    // holds what was painted under the control in this pass.
    const QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image && device->devicePixelRatioF() == 1.0) {
        const QPoint at = painter.deviceTransform().map(QPoint(0, 0));
        m_surface.Canvas().CopyRect(0, 0, *static_cast<const QImage *>(device),
                                    TRect{at.x(), at.y(), at.x() + width(), at.y() + height()});
        return;
    }
    // A scaled or foreign surface: the parent's background colour stands in.
    TCanvas &canvas = m_surface.Canvas();
    const TBrush brush = canvas.Brush;
    canvas.Brush = TBrush{Parent() ? Parent()->Color() : clBtnFace, TBrushStyle::bsSolid};
    canvas.FillRect(TRect{0, 0, width(), height()});
    canvas.Brush = brush;
}

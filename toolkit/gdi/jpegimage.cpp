// SPDX-License-Identifier: MIT
#include "jpegimage.h"

#include "jpegdecoder.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

void TJPEGImage::LoadFromData(const QByteArray &data)
{
    m_image = DecodeJpeg(data);
    m_scaled = QImage();
    Changed();
}

void TJPEGImage::Draw(QPainter &painter, const QRect &dest) const
{
    if (m_image.devicePixelRatio() != 1.0) {
        DrawRescaled(painter, dest);
    } else if (dest.size() == m_image.size()) {
        painter.drawImage(dest.topLeft(), m_image);
    } else {
        painter.drawImage(dest, m_image);
    }
}

void TJPEGImage::DrawRescaled(QPainter &painter, const QRect &dest) const
{
    // From the picture's coordinates to the device's pixels.
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || device.m22() != scale || scale == m_image.devicePixelRatio()) {
        // One for one at the rendition's own scale (a block copy); smoothly
        // under a mapping no block fits.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(dest), m_image);
        painter.restore();
        return;
    }
    // The device pixels whose centres the picture covers, as a direct
    // drawing would fill them, and where the picture starts among them. The
    // start is rounded to 1/1024 of a pixel, so that two mappings that
    // differ only by an integer move (the window's image and a control's
    // canvas) and by rounding share one scaled picture.
    const QRectF area = device.mapRect(QRectF(dest));
    const QPoint first(qCeil(area.left() - 0.5), qCeil(area.top() - 0.5));
    const QPoint end(qCeil(area.right() - 0.5), qCeil(area.bottom() - 0.5));
    const QPointF start(std::round((area.left() - first.x()) * 1024) / 1024,
                        std::round((area.top() - first.y()) * 1024) / 1024);
    const QTransform mapping = QTransform::fromScale(scale, scale) * QTransform::fromTranslate(start.x(), start.y());
    if (m_scaled.isNull() || mapping != m_scaledFor || dest.size() != m_scaledSize) {
        QImage scaled(end.x() - first.x(), end.y() - first.y(), QImage::Format_RGB32);
        scaled.fill(Qt::black);
        QPainter scaler(&scaled);
        // Smoothly, rather than by dropping rows and columns.
        scaler.setRenderHint(QPainter::SmoothPixmapTransform);
        scaler.drawImage(QRectF(start, QSizeF(dest.size()) * scale), m_image);
        m_scaled = std::move(scaled);
        m_scaledFor = mapping;
        m_scaledSize = dest.size();
    }
    painter.save();
    // The block lands pixel for pixel at its first device pixel.
    painter.setWorldTransform(QTransform::fromTranslate(first.x(), first.y()) * device.inverted()
                              * painter.worldTransform());
    painter.drawImage(0, 0, m_scaled);
    painter.restore();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>(*this);
    copy->OnChange = nullptr;
    return copy;
}

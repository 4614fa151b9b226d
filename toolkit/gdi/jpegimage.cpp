// SPDX-License-Identifier: MIT
#include "jpegimage.h"

#include "jpegdecoder.h"

#include <QPainter>

void TJPEGImage::LoadFromData(const QByteArray &data)
{
    m_image = DecodeJpeg(data);
    Changed();
}

void TJPEGImage::Draw(QPainter &painter, const QRect &dest) const
{
    if (m_image.devicePixelRatio() != 1.0) {
        // On a device of the rendition's own scale its pixels are copied one
        // for one; at 125 % or 150 % they are scaled down, smoothly, rather
        // than by dropping rows and columns.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(dest), m_image);
        painter.restore();
    } else if (dest.size() == m_image.size()) {
        painter.drawImage(dest.topLeft(), m_image);
    } else {
        painter.drawImage(dest, m_image);
    }
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>(*this);
    copy->OnChange = nullptr;
    return copy;
}

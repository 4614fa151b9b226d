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
    if (dest.size() == m_image.size())
        painter.drawImage(dest.topLeft(), m_image);
    else
        painter.drawImage(dest, m_image);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const
{
    auto copy = std::make_unique<TJPEGImage>(*this);
    copy->OnChange = nullptr;
    return copy;
}

// SPDX-License-Identifier: MIT
#pragma once

#include "graphic.h"

#include <QByteArray>
#include <QImage>

// A JPEG picture, decoded once when loaded; drawing is a block copy.
class TJPEGImage : public TGraphic
{
public:
    TJPEGImage() = default;
    // Takes a picture DecodeJpeg made.
    explicit TJPEGImage(QImage decoded) : m_image(std::move(decoded)) {}

    // Throws EJPEGError for data that is not a complete, valid JPEG.
    void LoadFromData(const QByteArray &data);

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void Draw(QPainter &painter, const QRect &dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    const QImage &Image() const { return m_image; }

private:
    QImage m_image;
};

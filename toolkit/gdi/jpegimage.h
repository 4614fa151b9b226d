// SPDX-License-Identifier: MIT
#pragma once

#include "graphic.h"

#include <QByteArray>
#include <QImage>

// A JPEG picture, decoded once when loaded; drawing is a block copy.
//
// It may hold a high-resolution rendition instead: an image whose device
// pixel ratio is 2 (Qt's convention), twice the picture's size each way.
// Its size is then still the picture's, in the picture's own pixels, so
// everything placed on it stays where it was; only the pixels drawn are
// finer wherever the painter's device has more pixels than the picture.
class TJPEGImage : public TGraphic
{
public:
    TJPEGImage() = default;
    // Takes a picture DecodeJpeg made, with its device pixel ratio.
    explicit TJPEGImage(QImage decoded) : m_image(std::move(decoded)) {}

    // Throws EJPEGError for data that is not a complete, valid JPEG.
    void LoadFromData(const QByteArray &data);

    int Width() const override { return Size().width(); }
    int Height() const override { return Size().height(); }
    void Draw(QPainter &painter, const QRect &dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    const QImage &Image() const { return m_image; }

private:
    QSize Size() const { return m_image.deviceIndependentSize().toSize(); }

    QImage m_image;
};

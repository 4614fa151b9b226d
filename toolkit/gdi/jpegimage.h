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
    // The rendition on a device of another scale (125 %, 150 %, or 100 %
    // beside a scaled screen), through m_scaled.
    void DrawRescaled(QPainter &painter, const QRect &dest) const;

    QImage m_image;
    // The rendition scaled to the device pixels that dest covers under the
    // mapping m_scaledFor (to those pixels, whole ones from the first): made
    // at the first paint and then copied in blocks. Every paint, and every
    // control that reads the picture under it at that mapping, so gets the
    // same pixels, which a fresh smooth scaling for each clipped paint would
    // not give to the last bit.
    mutable QImage m_scaled;
    mutable QTransform m_scaledFor;
    mutable QSize m_scaledSize;
};

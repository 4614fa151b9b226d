// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// Encodes an image as a colour JPEG at full chroma resolution, progressive
// or baseline. Used to draw the board photograph and to make test pictures.
QByteArray EncodeJpeg(const QImage &image, int quality, bool progressive);

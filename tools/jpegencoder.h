// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// How finely the colour is stored: at every pixel, or once for each 2 x 2
// pixels (4:2:0), which roughly halves the data a decoder has to work through.
enum class ChromaResolution { Full, Half };

// Encodes an image as a colour JPEG, progressive or baseline. Used to draw
// the board photograph and to make test pictures.
QByteArray EncodeJpeg(const QImage &image, int quality, bool progressive,
                      ChromaResolution chroma = ChromaResolution::Full);

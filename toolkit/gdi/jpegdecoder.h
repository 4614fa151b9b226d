// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

class EJPEGError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decodes baseline and progressive JPEG data with libjpeg into a 32-bit image
// (blue in the low byte). Truncated or corrupt data throws EJPEGError rather
// than yielding a half-grey picture.
QImage DecodeJpeg(const QByteArray &data);
// The picture's size from the JPEG header alone, without decoding it; throws
// EJPEGError where the header is damaged.
QSize JpegSize(const QByteArray &data);

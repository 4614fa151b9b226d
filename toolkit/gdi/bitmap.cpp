// SPDX-License-Identifier: MIT
#include "bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Keeps the pixels in one QImage that SetSize replaces, while the row accessors check their index
// before handing out pointers into it. Such a pointer is good only until the next change of size.
void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    // A QImage with a zero side is null by nature, so only a null one with both sides positive
    // means failure. Throwing here leaves the old pixels in place.
    if (width > 0 && height > 0 && resized.isNull())
        throw std::runtime_error("No memory for a bitmap of " + std::to_string(width) + " x "
                                 + std::to_string(height) + " pixels");
    // A new QImage holds uninitialised pixels. Going from 4 x 4 to 6 x 2, the copy below fills
    // columns 0 to 3 and leaves 4 and 5 white.
    resized.fill(Qt::white);
    TCanvas(resized).CopyRect(0, 0, m_image, {0, 0, Width(), Height()});
    // Assigning into the same member keeps m_canvas valid, since it refers to m_image itself.
    m_image = std::move(resized);
}

uint32_t *TBitmap::ScanLine(int row)
{
    CheckRow(row);
    return reinterpret_cast<uint32_t *>(m_image.scanLine(row));
}

const uint32_t *TBitmap::ScanLine(int row) const
{
    CheckRow(row);
    return reinterpret_cast<const uint32_t *>(m_image.constScanLine(row));
}

void TBitmap::CheckRow(int row) const
{
    if (row < 0 || row >= Height())
        throw std::out_of_range("Scan line " + std::to_string(row) + " is outside a bitmap of "
                                + std::to_string(Height()) + " rows");
}

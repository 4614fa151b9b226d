// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <functional>
#include <memory>

class QPainter;

// A picture's content: something with a size that can draw itself.
class TGraphic
{
public:
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Draws the whole graphic scaled into the destination rectangle.
    virtual void Draw(QPainter &painter, const QRect &dest) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // Every graphic here is true colour, so none carries a palette: this
    // answers "no palette", and the modified-palette mark is only ever
    // cleared by those who ask.
    bool HasPalette() const { return false; }
    bool PaletteModified = false;

    std::function<void()> OnChange;

protected:
    void Changed();

private:
    bool m_transparent = false;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "graphic.h"

#include <QString>

#include <functional>
#include <memory>

// Holds one graphic (or none) and reports every change of it.
class TPicture
{
public:
    TPicture() = default;
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    TGraphic *Graphic() const { return m_graphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // Copies the other picture's graphic (or its emptiness).
    void Assign(const TPicture &other);
    // Loads a JPEG file or Qt resource; throws EJPEGError when it cannot.
    // A file named to DecodeAhead before is taken as it was read then.
    void LoadFromFile(const QString &fileName);
    // Starts reading and decoding a JPEG file or resource on a worker
    // thread, so that a program can start on its photograph before it sets
    // up the window system and fonts, which leave the decoding off the path
    // to its first paint. The next LoadFromFile of the same name waits for
    // the result, or throws what reading or decoding threw. Main thread only.
    static void DecodeAhead(const QString &fileName);

    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> m_graphic;
};

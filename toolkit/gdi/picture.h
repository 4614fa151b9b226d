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
    //
    // On screens scaled above 100 % (the application's highest device pixel
    // ratio above 1) it loads the high-resolution rendition beside the file
    // instead, where there is one: NAME@2x.jpg, twice the size each way,
    // which the picture draws in the file's own pixels (see TJPEGImage). At
    // 100 % only the file itself is read. A rendition that cannot be used
    // (damaged, or not exactly twice the size) is reported on standard error
    // and the file itself is loaded.
    void LoadFromFile(const QString &fileName);
    // The same for screens of the given device pixel ratio.
    void LoadFromFile(const QString &fileName, qreal devicePixelRatio);
    // Starts reading and decoding a JPEG file or resource on a worker
    // thread, so that a program can start on its photograph before it sets
    // up the window system and fonts, which leave the decoding off the path
    // to its first paint. The next LoadFromFile of the same name waits for
    // the result, or throws what reading or decoding threw. Main thread only.
    // It decodes the rendition that LoadFromFile would take for the screens
    // known now. Called before there is an application, it decodes the file
    // itself, the picture at 100 %, and once the application being made has
    // connected to the window system, the rendition too where a screen is
    // scaled (the file's decoding is then left unused).
    static void DecodeAhead(const QString &fileName);
    // Qt's name for the rendition of device pixel ratio 2 beside a file:
    // "@2x" before the suffix, so board.jpg gives board@2x.jpg.
    static QString HighResolutionName(const QString &fileName);

    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> m_graphic;
};

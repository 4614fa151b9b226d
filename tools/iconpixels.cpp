// SPDX-License-Identifier: MIT
// Turns a PNG rendering of a program's icon into the bare pixels the program
// embeds: width × height × 4 bytes, red, green, blue and alpha (colours
// premultiplied by alpha), row after row. A program so takes its icon as it
// is, without setting up Qt's image readers and a PNG decoder on its way to
// its first window.
#include "toolarguments.h"

#include <QFile>
#include <QImage>

#include <cstdio>

namespace {
constexpr char kSynopsis[] = "RENDERING.png OUTPUT";
constexpr char kDescription[] = "Writes the PNG's pixels to OUTPUT as premultiplied RGBA bytes, row after row.\n";
} // namespace

int main(int argc, char *argv[])
{
    const ToolArguments arguments(argc, argv, 2, 2);
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("iconpixels", kSynopsis, kDescription);
    const QString input = arguments.Positional().at(0);
    const QString output = arguments.Positional().at(1);

    const QImage rendering = QImage(input).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rendering.isNull()) {
        std::fprintf(stderr, "iconpixels: cannot read %s\n", qPrintable(input));
        return 1;
    }
    QFile file(output);
    bool written = file.open(QIODevice::WriteOnly);
    for (int row = 0; written && row < rendering.height(); ++row) {
        const auto *line = reinterpret_cast<const char *>(rendering.constScanLine(row));
        const qint64 length = qint64(rendering.width()) * 4;
        written = file.write(line, length) == length;
    }
    if (!written || !file.flush()) {
        std::fprintf(stderr, "iconpixels: cannot write %s: %s\n", qPrintable(output), qPrintable(file.errorString()));
        file.remove();
        return 1;
    }
    return 0;
}

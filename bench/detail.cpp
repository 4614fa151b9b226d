// SPDX-License-Identifier: MIT
// How much fine detail the screen shows of the board photograph: the guide
// starts as it does for the user, and once its window is complete the board
// image's area is read back from the screen (not from the program's own
// pixels). Printed, in grey levels per screen pixel: "detail N", its mean
// absolute Laplacian, and "finer N", the mean distance of a pixel from the
// mean of its 2 x 2 block (blocks from the image's corner), which only
// detail finer than the photograph's own pixels gives. "bench_detail double"
// enlarges the picture read twice each way first, pixel by pixel, and
// "bench_detail smooth" smoothly: a 100 % screen's picture as a screen of
// twice the resolution would show it without finer pixels of its own.
#include "application.h"
#include "boardimage.h"
#include "firstpaint.h"
#include "label.h"
#include "picture.h"
#include "setupsupporter.h"
#include "template.h"
#include "toolarguments.h"

#include <QScreen>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
double Luma(QRgb p);

// The mean of |4 g(x, y) - g(x-1, y) - g(x+1, y) - g(x, y-1) - g(x, y+1)| over
// the inner pixels, g the pixel's luma.
double MeanAbsoluteLaplacian(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<double> grey(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            grey[size_t(y) * w + x] = Luma(p);
        }
    double sum = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = size_t(y) * w + x;
            sum += std::fabs(4 * grey[i] - grey[i - 1] - grey[i + 1] - grey[i - w] - grey[i + w]);
        }
    return w > 2 && h > 2 ? sum / (double(w - 2) * (h - 2)) : 0.0;
}

double Luma(QRgb p)
{
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
}

// The mean of |g - the mean of g over its 2 x 2 block| over the whole blocks.
double MeanBlockDeviation(const QImage &image)
{
    double sum = 0;
    long long pixels = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const double g[] = {Luma(image.pixel(x, y)), Luma(image.pixel(x + 1, y)), Luma(image.pixel(x, y + 1)),
                                Luma(image.pixel(x + 1, y + 1))};
            const double mean = (g[0] + g[1] + g[2] + g[3]) / 4;
            for (const double value : g)
                sum += std::fabs(value - mean);
            pixels += 4;
        }
    return pixels ? sum / double(pixels) : 0.0;
}
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 0, 1);
    const QString enlarge = arguments.Positional().value(0, QStringLiteral("none"));
    if (arguments.Outcome() == ToolArguments::Verdict::Run && enlarge != QLatin1String("none")
        && enlarge != QLatin1String("double") && enlarge != QLatin1String("smooth"))
        arguments.Refuse(QStringLiteral("unknown enlargement \"%1\"").arg(enlarge));
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("bench_detail", "[none|double|smooth]",
                                "Prints the fine detail of the board photograph as the screen shows it, the picture\n"
                                "read back enlarged twice first, pixel by pixel (double) or smoothly (smooth).\n");
    TPicture::DecodeAhead(QString::fromLatin1(TMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    TMainForm *form = application.CreateForm<TMainForm>();
    QuitAfterCompleteWindow quit(form->BoardImage1, [form]() -> QWidget * { return form->SetSup->HeaderLabel(); });
    application.Run();

    TBoardImage *image = form->BoardImage1;
    const QPoint at = image->mapToGlobal(QPoint(0, 0));
    QImage shot = image->screen()->grabWindow(0, at.x(), at.y(), image->width(), image->height()).toImage();
    shot = shot.convertToFormat(QImage::Format_RGB32);
    if (enlarge != QLatin1String("none"))
        shot = shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio,
                           enlarge == QLatin1String("smooth") ? Qt::SmoothTransformation : Qt::FastTransformation);
    std::printf("detail %.3f\nfiner %.3f\nsize %dx%d\n", MeanAbsoluteLaplacian(shot), MeanBlockDeviation(shot),
                shot.width(), shot.height());
    return 0;
}

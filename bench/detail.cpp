// SPDX-License-Identifier: MIT
// How much fine detail the screen shows of the board photograph: the guide
// starts as it does for the user, and once its window is complete the board
// image's area is read back from the screen (not from the program's own
// pixels) and its mean absolute Laplacian printed as "detail N", in grey
// levels per screen pixel. "bench_detail 2" enlarges the picture read twice
// each way first, pixel by pixel, as a scale-1 screen's picture would look
// on a screen of twice the resolution without finer pixels of its own.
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
            grey[size_t(y) * w + x] = 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        }
    double sum = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = size_t(y) * w + x;
            sum += std::fabs(4 * grey[i] - grey[i - 1] - grey[i + 1] - grey[i - w] - grey[i + w]);
        }
    return w > 2 && h > 2 ? sum / (double(w - 2) * (h - 2)) : 0.0;
}
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 0, 1);
    const QString factor = arguments.Positional().value(0, QStringLiteral("1"));
    if (arguments.Outcome() == ToolArguments::Verdict::Run && factor != QLatin1String("1")
        && factor != QLatin1String("2"))
        arguments.Refuse(QStringLiteral("the enlargement is 1 or 2"));
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("bench_detail", "[1|2]",
                                "Prints the mean absolute Laplacian of the board photograph as the screen shows it,\n"
                                "the picture read back enlarged 1 or 2 times first.\n");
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
    if (factor == QLatin1String("2"))
        shot = shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::printf("detail %.3f\nsize %dx%d\n", MeanAbsoluteLaplacian(shot), shot.width(), shot.height());
    return 0;
}

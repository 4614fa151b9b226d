// SPDX-License-Identifier: MIT
// The board window's circles, in process: what their looks add to the first
// paint, how fast a repeated hover brings back a popup that already exists,
// and that no later paint works the looks out again. Prints each figure as
// "KEY VALUE" for bench/run.sh, which sets them beside their targets.
#include "application.h"
#include "bitmap.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "jpegencoder.h"
#include "jpegimage.h"
#include "popupform.h"
#include "screen.h"
#include "template.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr int Runs = 40;
constexpr int Warmups = 3;
constexpr int Hovers = 200;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::array<TBoardHighlight *, 6> Circles(TMainForm &form)
{
    return {form.PullHighlight, form.USBHighlight, form.DataHighlight0,
            form.DataHighlight1, form.DataHighlight,  form.LedHighlight};
}

// Milliseconds from showing a new main window to the end of its first paint,
// with or without its circles.
double FirstPaint(bool withCircles)
{
    TMainForm form(nullptr);
    form.SetBounds(0, 0, 1280, 1024);
    if (!withCircles) {
        for (TBoardHighlight *circle : Circles(form))
            circle->SetVisible(false);
    }
    QElapsedTimer timer;
    timer.start();
    form.show();
    QCoreApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (withCircles && !form.PullHighlight->Prepared())
        qFatal("the circles were not painted");
    return elapsed;
}

void Enter(TControl *control)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(control->Widget(), &enter);
}

void Leave(TControl *control)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control->Widget(), &leave);
}

// Microseconds from the mouse entering a circle whose popup was built
// before to that popup being shown and painted.
double RepeatedHover(TMainForm &form)
{
    TBoardHighlight *circle = form.USBHighlight;
    Enter(circle); // builds the popup
    Leave(circle); // the cursor is far from it, so it closes
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < Hovers; ++i) {
        QElapsedTimer timer;
        timer.start();
        Enter(circle);
        QCoreApplication::processEvents();
        const double elapsed = timer.nsecsElapsed() / 1e3;
        if (!circle->Popup || !circle->Popup->isVisible())
            qFatal("the popup did not show");
        times.push_back(elapsed);
        Leave(circle);
        QCoreApplication::processEvents();
    }
    return Median(times);
}

QImage Snapshot(const TBitmap &look)
{
    return look.Image().copy();
}

// Counts the circles whose looks differ from those first made (the normal
// look at the first paint, the lit one at the first hover), after hovering
// every circle again, resizing the window, painting it again many times and
// putting another photograph under the circles. A look not made yet (the
// active one, which only a popup with the focus shows) counts once made.
int LooksRecomputed(TMainForm &form)
{
    const auto hoverAll = [&form] {
        for (TBoardHighlight *circle : Circles(form)) {
            Enter(circle);
            Leave(circle);
        }
    };
    struct Looks
    {
        QImage normal, active, lit;
    };
    hoverAll();
    std::vector<Looks> first;
    for (TBoardHighlight *circle : Circles(form))
        first.push_back({Snapshot(circle->NormalLook()), Snapshot(circle->ActiveLook()),
                         Snapshot(circle->LitLook())});

    hoverAll();
    form.SetBounds(0, 0, 1100, 900);
    QImage other(600, 549, QImage::Format_RGB32);
    other.fill(Qt::magenta);
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromData(EncodeJpeg(other, 95, false));
    form.BoardImage1->Picture().SetGraphic(std::move(jpeg));
    for (int i = 0; i < 20; ++i)
        form.repaint();
    QCoreApplication::processEvents();

    int recomputed = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const TBoardHighlight *circle = Circles(form)[i];
        const auto changed = [](const TBitmap &look, const QImage &before) {
            return !before.isNull() && Snapshot(look) != before;
        };
        if (changed(circle->NormalLook(), first[i].normal) || changed(circle->ActiveLook(), first[i].active)
            || changed(circle->LitLook(), first[i].lit))
            ++recomputed;
    }
    return recomputed;
}
} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    QTextStream out(stdout);

    std::vector<double> with, without;
    for (int i = 0; i < Warmups + Runs; ++i) {
        const double a = FirstPaint(true);
        const double b = FirstPaint(false);
        if (i >= Warmups) {
            with.push_back(a);
            without.push_back(b);
        }
    }
    const double withMedian = Median(with);
    const double withoutMedian = Median(without);
    out << QStringLiteral("paint_with_ms %1\npaint_without_ms %2\nlooks_add_ms %3\n")
               .arg(withMedian, 0, 'f', 2)
               .arg(withoutMedian, 0, 'f', 2)
               .arg(withMedian - withoutMedian, 0, 'f', 2);
    // Far from every popup, so that leaving a circle closes its popup.
    SetCursorPosSource([] { return QPoint(5000, 5000); });
    TMainForm form(nullptr);
    form.SetBounds(0, 0, 1280, 1024);
    form.show();
    QCoreApplication::processEvents();
    out << QStringLiteral("hover_us %1\n").arg(RepeatedHover(form), 0, 'f', 0);
    out << QStringLiteral("looks_recomputed %1\n").arg(LooksRecomputed(form));
    SetCursorPosSource({});
    return 0;
}

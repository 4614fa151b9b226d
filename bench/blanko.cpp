// SPDX-License-Identifier: MIT
// blanko's costs, in process against the simulated device, each printed as
// "KEY VALUE" for bench/run-blanko.sh:
//   dump         median time of one dump of 8192 bytes into memoDebug, painted
//   erase        one erase of all four regions (no DAC work): calls and time
//   uncalibrate  processor time during a Slow Uncalibrate of 4 channels as a
//                share of its wall time (real clock: about 16 s)
#include "application.h"
#include "button.h"
#include "checkbox.h"
#include "devicedata.h"
#include "mainunit.h"
#include "memo.h"
#include "qixusb_sim.h"
#include "radiogroup.h"
#include "toolarguments.h"
#include "usblibrary.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// User and system time added together, for the whole process with all its threads, so work done
// off the main thread counts too.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Sets what the next click on butErase will work on: all four region boxes alike, and one entry of
// the calibration radio group. Erase passes true and 0, Uncalibrate false and 2.
void Tick(TForm1 *form, bool all, int calItem)
{
    for (TCheckBox *box : {form->PNPCheck, form->FirmCheck, form->SNCheck, form->UserCheck})
        box->SetChecked(all);
    form->CalRadios->SetItemIndex(calItem);
}

int Dump(TForm1 *form)
{
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        // Emptying the memo and letting pending events run stay outside the timed span, so each of
        // the 30 rounds starts from an empty, settled memo.
        form->memoDebug->Lines().Clear();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        form->butDump->click();
        // repaint() paints before it returns, where update() would only queue a paint that falls
        // after the clock is read.
        form->memoDebug->repaint();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    // Only the middle element needs its sorted place: of 30 times that is index 15, the upper of
    // the two middle values.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::printf("dump_ms %.2f\n", times[times.size() / 2]);
    return 0;
}

int Erase(TForm1 *form)
{
    Tick(form, true, 0);
    // The first pass hides the memo and prints erase_calls and erase_ms; the second shows it and
    // prints erase_logged_calls and erase_logged_ms.
    for (bool debug : {false, true}) {
        form->memoDebug->SetVisible(debug);
        // Without this the second pass would also count the first one's calls.
        qixusb_sim::ClearCalls();
        const auto start = Clock::now();
        form->butErase->click();
        const double ms = Milliseconds(Clock::now() - start);
        std::printf("erase%s_calls %zu\nerase%s_ms %.2f\n", debug ? "_logged" : "", qixusb_sim::Calls().size(),
                    debug ? "_logged" : "", ms);
    }
    return 0;
}

int Uncalibrate(TForm1 *form)
{
    Tick(form, false, 2);
    const double cpuBefore = ProcessorSeconds();
    const auto start = Clock::now();
    form->butErase->click();
    // In seconds, to match ProcessorSeconds: 0.08 s of processor time over 16 s of wall time
    // prints as 0.50 percent.
    const double wall = Milliseconds(Clock::now() - start) / 1000;
    const double cpu = ProcessorSeconds() - cpuBefore;
    std::printf("uncalibrate_wall_s %.2f\nuncalibrate_processor_s %.3f\nuncalibrate_processor_percent %.2f\n", wall,
                cpu, 100 * cpu / wall);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 1, 1);
    const QByteArray mode = arguments.Positional().value(0).toLocal8Bit();
    // The mode is judged only while the verdict is still Run, so an earlier outcome of the parsing
    // stands.
    if (arguments.Outcome() == ToolArguments::Verdict::Run && mode != "dump" && mode != "erase" && mode != "uncalibrate")
        arguments.Refuse(QStringLiteral("unknown mode \"%1\"").arg(QString::fromLocal8Bit(mode)));
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("bench_blanko", "dump|erase|uncalibrate",
                                "Times blanko's hexadecimal dump, its erase, or its slow uncalibrate.\n");
    qixusb_sim::Configure("pid=0x807F");
    qixusb_sim::KeepCalls(true); // the erase benchmark counts the calls
    LoadUsbLibrary();
    // A count of 1 shows the application the program's name alone, without the mode.
    int one = 1;
    TApplication app(one, argv);
    TForm1 *form = app.CreateForm<TForm1>();
    form->Show();
    // Handles the events that showing the window queued, so they do not land in the first
    // measurement.
    QCoreApplication::processEvents();
    const int result = mode == "dump" ? Dump(form) : mode == "erase" ? Erase(form) : Uncalibrate(form);
    ReleaseUsbLibrary();
    return result;
}

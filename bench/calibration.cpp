// SPDX-License-Identifier: MIT
// pcisetup's memory while a calibration runs, in process and in real time:
// the PCI card's guide as the program starts it, with the stand-in driver
// reporting one card so that every reading succeeds. The calibration popup
// is opened and started as a user would; after a warm-up, the resident
// memory is taken, then again after the measured time. Prints "KEY VALUE"
// lines for bench/run-calibration.sh:
//   passes           calibration passes run in the measured time
//   rss_warm_kb      resident memory after the warm-up
//   rss_end_kb       resident memory at the end
//   added_kb         what the measured time added
//   undo_steps       edits the channel memo's document keeps for undo
#include "application.h"
#include "boardimage.h"
#include "button.h"
#include "memo.h"
#include "messages.h"
#include "pcitemplate.h"
#include "setupsupporter.h"
#include "toolarguments.h"

#include <QTextDocument>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {
// Resident memory of this process, from the kernel's own count.
long ResidentKilobytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Seconds(const QString &text, int &seconds)
{
    bool ok = false;
    seconds = text.toInt(&ok);
    return ok && seconds > 0;
}
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 0, 2);
    int warmup = 30;
    int measured = 150;
    const QStringList times = arguments.Positional();
    if (arguments.Outcome() == ToolArguments::Verdict::Run
        && ((times.size() > 0 && !Seconds(times[0], warmup)) || (times.size() > 1 && !Seconds(times[1], measured))))
        arguments.Refuse(QStringLiteral("the times are whole seconds above 0"));
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("bench_calibration", "[WARMUP_S [MEASURED_S]]",
                                "Measures what a running calibration of pcisetup adds to its resident memory\n"
                                "(by default in 150 s after a warm-up of 30 s).\n");

    qputenv("QIXWDM_SIM", "1");
    int one = 1;
    TApplication application(one, argv);
    auto *form = application.CreateForm<TPciMainForm>();
    int passes = 0;
    form->SetSup->SetOnBeginCalib([&passes](TComponent *) { ++passes; });

    // The start a user makes: the help window's Start opens the calibration
    // popup (the tour's first circle), whose Start begins the readings.
    QTimer::singleShot(500, [form] {
        SendMessage(form->BoardImage1, WM_BOARDSTART);
        form->CalButton->click();
    });
    long warm = 0;
    int passesBefore = 0;
    QTimer::singleShot(500 + warmup * 1000, [&] {
        warm = ResidentKilobytes();
        passesBefore = passes;
    });
    QTimer::singleShot(500 + (warmup + measured) * 1000, [&] {
        const long end = ResidentKilobytes();
        std::printf("passes %d\nrss_warm_kb %ld\nrss_end_kb %ld\nadded_kb %ld\nundo_steps %d\n", passes - passesBefore,
                    warm, end, end - warm, form->ChannelMemo->document()->availableUndoSteps());
        application.Terminate();
    });
    application.Run();
    return 0;
}

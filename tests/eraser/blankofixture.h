// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"
#include "devicedata.h"
#include "fakeclock.h"
#include "mainunit.h"
#include "memo.h"
#include "qixusb_sim.h"
#include "scriptedboxes.h"
#include "usblibrary.h"

#include <QTest>

struct BlankoStart
{
    std::string scenario;
    bool withArgument = false;
    QList<int> answers;
    // Runs once the devices and the library are set up, before the window.
    std::function<void()> prepare;
    std::function<void(const TMessageBoxRequest &)> onAsk;
    // The library is meant to refuse the scenario (no device, and a reason).
    bool refused = false;
};

// blanko as it starts: the simulated devices set up from a scenario, the
// library bound by name, the application (with or without an argument) and
// the window created, which runs discovery. Boxes and clock are scripted.
struct Blanko
{
    explicit Blanko(const std::string &scenario, bool withArgument = false, QList<int> answers = {})
        : Blanko(BlankoStart{scenario, withArgument, answers, {}, {}})
    {
    }
    explicit Blanko(const BlankoStart &start) : argc(start.withArgument ? 2 : 1)
    {
        std::string error;
        if (qixusb_sim::Configure(start.scenario, &error) == start.refused)
            qFatal("scenario \"%s\" %s", start.scenario.c_str(), start.refused ? "followed" : error.c_str());
        qixusb_sim::KeepCalls(true);
        // The device's busy time passes by the test's clock too.
        qixusb_sim::SetTickSource([this] { return clock.now; });
        boxes.answers = start.answers;
        boxes.onAsk = start.onAsk;
        if (const QString missing = LoadUsbLibrary(); !missing.isEmpty())
            qFatal("the USB device library cannot be bound: %s", qPrintable(missing));
        if (start.prepare)
            start.prepare();
        app = std::make_unique<TApplication>(argc, argv);
        form = app->CreateForm<TForm1>();
    }
    ~Blanko()
    {
        qixusb_sim::SetTickSource(nullptr);
        app.reset();
        ReleaseUsbLibrary();
        Device.Clear();
    }

    QStringList DeviceLines() const { return form->DeviceMemo->Lines().ToList(); }
    // What the erase appended below the stored explanation.
    QStringList Log() const { return DeviceLines().mid(kLogStart); }
    QStringList DebugLines() const { return form->memoDebug->Lines().ToList(); }
    std::vector<qixusb_sim::Call> CallsNamed(const std::string &name) const
    {
        std::vector<qixusb_sim::Call> calls;
        for (const qixusb_sim::Call &call : qixusb_sim::Calls())
            if (call.name == name)
                calls.push_back(call);
        return calls;
    }

    // Four device lines, a blank one, and the seven stored lines.
    static constexpr int kLogStart = 11;

    char name[7] = "blanko";
    char arg[6] = "debug";
    char *argv[3] = {name, arg, nullptr};
    int argc;
    ScriptedBoxes boxes;
    FakeClock clock;
    std::unique_ptr<TApplication> app;
    TForm1 *form = nullptr;
};

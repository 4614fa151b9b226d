// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"
#include "fakeclock.h"
#include "fakescreen.h"
#include "idle.h"
#include "scriptedboxes.h"
#include "template.h"

#include <QTest>

// The setup guide started as the program starts it, on a 1024 x 768 screen
// with the clock and the message boxes under test control, up to the end of
// the supporter's set-up: the header line at the first idle moment, its
// windows at the next. The clock outlives the application, whose supporter
// stops its timer on the way out.
struct StartedGuide
{
    inline static char programName[] = "settings";
    inline static char *arguments[] = {programName, nullptr};
    FakeClock clock;
    FakeScreen screen{QRect(0, 0, 1024, 768)};
    ScriptedBoxes boxes;
    int argc = 1;
    TApplication app{argc, arguments};
    TMainForm *form = app.CreateForm<TMainForm>();

    StartedGuide()
    {
        form->Show();
        if (!QTest::qWaitForWindowExposed(form))
            qFatal("the main window was not exposed");
        RunUntilIdle();
        RunUntilIdle();
    }

    template <class Window>
    int Count() const
    {
        int count = 0;
        for (const TForm *window : app.Forms())
            count += dynamic_cast<const Window *>(window) != nullptr;
        return count;
    }
};

// SPDX-License-Identifier: MIT
// blanko's start as the user meets it, against the simulated device (one
// device, as QIXUSB_SIM gives it): the device library bound, the window
// created (it finds the device) and shown, ending once that window is
// painted (bench/firstpaint.h). blanko has no photograph and paints its
// whole window in one pass, so two of its buttons stand for the two moments.
#include "application.h"
#include "button.h"
#include "devicedata.h"
#include "firstpaint.h"
#include "mainunit.h"
#include "usblibrary.h"

int main(int argc, char *argv[])
{
    LoadUsbLibrary();
    TApplication application(argc, argv);
    application.Initialize();
    TForm1 *form = application.CreateForm<TForm1>();
    QuitAfterCompleteWindow complete(form->butErase, [form]() -> QWidget * { return form->butClose; });
    application.Run();
    ReleaseUsbLibrary();
    return 0;
}

// SPDX-License-Identifier: MIT
// The EEPROM eraser: binds the USB device library, creates the window (which
// finds the device or ends the program) and runs the message loop. Any
// command-line argument shows the debug log from the start.
#include "application.h"
#include "devicedata.h"
#include "mainunit.h"
#include "usblibrary.h"

namespace {
int Run(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    try {
        application.CreateForm<TForm1>();
    } catch (const std::exception &error) {
        application.ShowException(error);
        return 1;
    }
    application.Run();
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    LoadUsbLibrary();
    const int result = Run(argc, argv);
    ReleaseUsbLibrary();
    Device.Clear();
    return result;
}

// SPDX-License-Identifier: MIT
// The EEPROM eraser: binds the USB device library, creates the window (which
// finds the device or ends the program) and runs the message loop. Any
// command-line argument shows the debug log from the start.
#include "application.h"
#include "devicedata.h"
#include "mainunit.h"
#include "usblibrary.h"

int main(int argc, char *argv[])
{
    LoadUsbLibrary();
    {
        TApplication application(argc, argv);
        application.Initialize();
        application.CreateForm<TForm1>();
        application.Run();
    }
    ReleaseUsbLibrary();
    Device.Clear();
    return 0;
}

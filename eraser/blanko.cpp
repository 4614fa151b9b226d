// SPDX-License-Identifier: MIT
// The EEPROM eraser: binds the USB device library, creates the window (which
// finds the device or ends the program) and runs the message loop. Any
// command-line argument shows the debug log from the start.
#include "application.h"
#include "devicedata.h"
#include "mainunit.h"
#include "messagebox.h"
#include "usblibrary.h"

#include <cstdio>

namespace {
int Run(int argc, char *argv[], const QString &missingLibrary)
{
    TApplication application(argc, argv);
    if (!missingLibrary.isEmpty()) {
        // Started from the desktop menu, nobody reads standard error.
        MessageBox(UsbLibraryMissingText(missingLibrary), QStringLiteral("blanko"), MB_OK | MB_ICONHAND);
        return 1;
    }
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
    // Before the window system too, so that a terminal without a display
    // still learns what is missing.
    const QString missingLibrary = LoadUsbLibrary();
    if (!missingLibrary.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(UsbLibraryMissingText(missingLibrary)));
    const int result = Run(argc, argv, missingLibrary);
    ReleaseUsbLibrary();
    Device.Clear();
    return result;
}

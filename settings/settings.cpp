// SPDX-License-Identifier: MIT
// The setup guide: starts the application, creates the main window and runs
// the message loop. Command-line arguments are not used.
#include "runguide.h"
#include "template.h"

int main(int argc, char *argv[])
{
    return RunGuide<TMainForm>(argc, argv);
}

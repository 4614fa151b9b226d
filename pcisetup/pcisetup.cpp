// SPDX-License-Identifier: MIT
// The setup guide for the PCI-AD8 analog input card: the same guide as the
// USB board's, with a calibration circle and the installed-card listing.
// Command-line arguments are not used; QIXWDM_SIM sets how many cards the
// stand-in PCI driver library reports.
#include "pcitemplate.h"
#include "runguide.h"

int main(int argc, char *argv[])
{
    return RunGuide<TPciMainForm>(argc, argv);
}

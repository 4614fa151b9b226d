// SPDX-License-Identifier: MIT
// The setup guide for the PCI-AD8 analog input card: the same guide as the
// USB board's, with a calibration circle and the installed-card listing.
// Command-line arguments are not used; QIXWDM_SIM sets how many cards the
// stand-in PCI driver library reports.
#include "application.h"
#include "picture.h"
#include "pcitemplate.h"

int main(int argc, char *argv[])
{
    // Decoding the photograph takes as long as connecting to the window
    // system and loading the fonts; done meanwhile, it is ready in time.
    TPicture::DecodeAhead(QString::fromLatin1(TPciMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    try {
        application.CreateForm<TPciMainForm>();
    } catch (const std::exception &error) { // a damaged photograph, say
        application.ShowException(error);
        return 1;
    }
    application.Run();
    return 0;
}

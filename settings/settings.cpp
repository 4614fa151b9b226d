// SPDX-License-Identifier: MIT
// The setup guide: starts the application, creates the main window and runs
// the message loop. Command-line arguments are not used.
#include "application.h"
#include "picture.h"
#include "template.h"

int main(int argc, char *argv[])
{
    // Decoding the photograph takes as long as connecting to the window
    // system and loading the fonts; done meanwhile, it is ready in time.
    TPicture::DecodeAhead(QString::fromLatin1(TMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    try {
        application.CreateForm<TMainForm>();
    } catch (const std::exception &error) { // a damaged photograph, say
        application.ShowException(error);
        return 1;
    }
    application.Run();
    return 0;
}

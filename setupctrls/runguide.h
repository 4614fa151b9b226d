// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"
#include "picture.h"

#include <QString>

#include <exception>

// How a setup guide runs, from its main(): the application, the main window
// Form (a TGuideForm naming its Photograph) and the message loop. The
// photograph is decoded on a worker meanwhile: that takes as long as
// connecting to the window system and loading the fonts, so it is ready in
// time. A main window that cannot be built (a damaged photograph, say) is
// reported in the error box and ends the program with 1.
template <class Form>
int RunGuide(int &argc, char *argv[])
{
    TPicture::DecodeAhead(QString::fromLatin1(Form::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    try {
        application.CreateForm<Form>();
    } catch (const std::exception &error) {
        application.ShowException(error);
        return 1;
    }
    application.Run();
    return 0;
}

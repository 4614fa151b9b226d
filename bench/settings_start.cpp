// SPDX-License-Identifier: MIT
// The setup guide's start, ending after its first complete paint.
#include "application.h"
#include "boardimage.h"
#include "firstpaint.h"
#include "picture.h"
#include "template.h"

int main(int argc, char *argv[])
{
    // As RunGuide starts the program, with the end after the first paint.
    TPicture::DecodeAhead(QString::fromLatin1(TMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    TMainForm *form = application.CreateForm<TMainForm>();
    QuitAfterSettledPaint quit(form->BoardImage1);
    application.Run();
    return 0;
}

// SPDX-License-Identifier: MIT
// The setup guide's start, ending when its main window is complete: the
// photograph settled and the header line, which the setup supporter builds
// at the first idle moment, painted.
#include "application.h"
#include "boardimage.h"
#include "firstpaint.h"
#include "label.h"
#include "picture.h"
#include "setupsupporter.h"
#include "template.h"

int main(int argc, char *argv[])
{
    // As RunGuide starts the program, with the end once the window is complete.
    TPicture::DecodeAhead(QString::fromLatin1(TMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    TMainForm *form = application.CreateForm<TMainForm>();
    QuitAfterCompleteWindow quit(form->BoardImage1, [form]() -> QWidget * { return form->SetSup->HeaderLabel(); });
    application.Run();
    return 0;
}

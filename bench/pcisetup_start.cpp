// SPDX-License-Identifier: MIT
// pcisetup's start as the user meets it, with one card found (QIXWDM_SIM=1),
// ending when what it shows at start is complete: the photograph settled,
// the header line painted, and the installed-cards window, which the setup
// supporter builds with the header at the first idle moment, painted too
// (its Close button stands for it).
#include "application.h"
#include "boardimage.h"
#include "button.h"
#include "firstpaint.h"
#include "label.h"
#include "pciform.h"
#include "pcitemplate.h"
#include "picture.h"
#include "setupsupporter.h"

int main(int argc, char *argv[])
{
    // As RunGuide starts the program, with the end once the window is complete.
    TPicture::DecodeAhead(QString::fromLatin1(TPciMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    TPciMainForm *form = application.CreateForm<TPciMainForm>();
    TSetupSupporter *supporter = form->SetSup;
    QuitAfterCompleteWindow quit(form->BoardImage1,
                                 {[supporter]() -> QWidget * { return supporter->HeaderLabel(); },
                                  [supporter]() -> QWidget * {
                                      TPCIForm *cards = supporter->PCIForm();
                                      return cards ? cards->CloseButton : nullptr;
                                  }});
    application.Run();
    return 0;
}

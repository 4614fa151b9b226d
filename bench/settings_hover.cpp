// SPDX-License-Identifier: MIT
// Hover under an X server: the setup guide starts as it does for the user,
// and once its window is complete the real pointer moves onto the USB
// connector's circle and off again, round after round (bench/pointerhover.h).
// The first round builds the circle's popup. Rounds: the first argument
// (30 when none is given).
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "firstpaint.h"
#include "label.h"
#include "picture.h"
#include "pointerhover.h"
#include "popupform.h"
#include "setupsupporter.h"
#include "template.h"

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    TPicture::DecodeAhead(QString::fromLatin1(TMainForm::Photograph));
    TApplication application(argc, argv);
    application.Initialize();
    TMainForm *form = application.CreateForm<TMainForm>();
    TBoardHighlight *circle = form->USBHighlight;
    PointerHoverTimer hovers(
        // A quarter in from the circle's left edge: the help window, which
        // shows itself at the start, stands over the circle's right half.
        [circle] { return circle->mapToGlobal(QPoint(circle->width() / 4, circle->height() / 2)); },
        // The window's lower right corner: white, far from every circle and popup.
        [form] { return form->mapToGlobal(QPoint(form->width() - 20, form->height() - 20)); },
        [circle]() -> QWidget * { return circle->Popup; }, rounds);
    // The loop runs until the window is complete, then on for the hovers;
    // the help window shows itself in the pause before them.
    QuitAfterCompleteWindow complete(form->BoardImage1, [form]() -> QWidget * { return form->SetSup->HeaderLabel(); });
    application.Run();
    hovers.Start(500);
    return QCoreApplication::exec();
}

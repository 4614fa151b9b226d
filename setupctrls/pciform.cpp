// SPDX-License-Identifier: MIT
#include "pciform.h"

#include "button.h"
#include "memo.h"
#include "memowindow.h"

namespace {
// The width of a window newly made in code in the classic toolkit, which the
// Close button is centred on. Our windows start at Qt's own size, which is
// not that, and the button's place must not depend on it.
constexpr int kNewWindowWidth = 320;
constexpr int kButtonWidth = 73;
} // namespace

TPCIForm::TPCIForm(TComponent *owner, const QString &cardName) : TForm(owner)
{
    SetName(QStringLiteral("PCIForm"));
    SetCaption(cardName + QStringLiteral(" Cards installed"));
    SetFormStyle(TFormStyle::fsStayOnTop);
    Position = TPosition::poDefaultPosOnly;
    // On screen from start-up, so shown before it has anything to show.
    Show();

    // The Close button is centred on the window as first made, before it is
    // fitted to its controls; it is not centred again, so it ends one pixel
    // left of centre.
    const TMemoWindowControls controls = AddMemoWindowControls(
        this, QStringLiteral("PCIMemo"), QStringLiteral("Installed cards"), (kNewWindowWidth - kButtonWidth) / 2);
    PCIMemo = controls.Memo;
    CloseButton = controls.CloseButton;
    PCIMemo->SetFont(QStringLiteral("Tahoma"), 10, true);
    FitMemoWindow(this, controls);
}

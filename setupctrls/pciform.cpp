// SPDX-License-Identifier: MIT
#include "pciform.h"

#include "button.h"
#include "memo.h"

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

    PCIMemo = new TMemo(this);
    PCIMemo->setAccessibleName(QStringLiteral("Installed cards"));
    PCIMemo->SetName(QStringLiteral("PCIMemo"));
    PCIMemo->SetParent(this);
    PCIMemo->SetBounds(8, 8, 305, 89);
    PCIMemo->SetFont(QStringLiteral("Tahoma"), 10, true);
    PCIMemo->SetReadOnly(true);
    PCIMemo->SetScrollBars(TScrollStyle::ssVertical);

    CloseButton = new TButton(this);
    CloseButton->SetName(QStringLiteral("CloseButton"));
    CloseButton->SetParent(this);
    CloseButton->SetCaption(QStringLiteral("Close"));
    // Centred on the window as first made, before it is fitted to its
    // controls; it is not centred again, so it ends one pixel left of centre.
    CloseButton->SetBounds((kNewWindowWidth - kButtonWidth) / 2, 105, kButtonWidth, 25);
    CloseButton->SetCancel(true);
    // First in the tab order, so the keyboard starts on it.
    CloseButton->SetTabOrder(0);
    QWidget::setTabOrder(CloseButton, PCIMemo);
    CloseButton->setFocus();

    FitToControls();
    PCIMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    CloseButton->SetAnchors(akBottom);
}

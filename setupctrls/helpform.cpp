// SPDX-License-Identifier: MIT
#include "helpform.h"

#include <QBuffer>

#include "application.h"
#include "boardimage.h"
#include "button.h"
#include "label.h"
#include "richedit.h"
#include "screen.h"

#include <algorithm>
#include <cmath>

namespace {
// The window is laid out for a screen of this size; bigger screens get it
// enlarged by the smaller of the two ratios.
constexpr double kDesignedScreenWidth = 800.0;
constexpr double kDesignedScreenHeight = 450.0;
constexpr TColor kPageColor = 0xDDDDDD;
} // namespace

THelpForm::THelpForm(TComponent *owner, const QByteArray &page) : TForm(owner)
{
    SetName(QStringLiteral("HelpForm"));
    SetCaption(QStringLiteral("Instructions for Settings utility"));
    SetFormStyle(TFormStyle::fsStayOnTop);
    Position = TPosition::poMainFormCenter;

    HelpLabel = new TLabel(this);
    HelpLabel->SetName(QStringLiteral("HelpLabel"));
    HelpLabel->SetParent(this);
    HelpLabel->SetAlign(TAlign::alTop);
    HelpLabel->SetAlignment(TAlignment::taCenter);
    HelpLabel->SetCaption(QStringLiteral("How to use this program"));
    HelpLabel->SetFont(QStringLiteral("Verdana"), 12, true);

    HelpRich = new TRichEdit(this);
    HelpRich->setAccessibleName(QStringLiteral("Instructions"));
    HelpRich->SetName(QStringLiteral("HelpRich"));
    HelpRich->SetParent(this);
    HelpRich->SetBounds(0, 24, 305, 73);
    HelpRich->SetReadOnly(true);
    HelpRich->SetScrollBars(TScrollStyle::ssVertical);
    HelpRich->SetColor(kPageColor);
    QBuffer stream;
    stream.setData(page);
    stream.open(QIODevice::ReadOnly);
    HelpRich->LoadFromStream(stream);

    StartButton = new TButton(this);
    StartButton->SetName(QStringLiteral("StartButton"));
    StartButton->SetParent(this);
    StartButton->SetCaption(QStringLiteral("Start"));
    StartButton->SetBounds(0, 105, 173, 25);
    StartButton->SetDefault(true);
    StartButton->SetCancel(true);
    // First in the tab order, so the keyboard starts on it.
    StartButton->SetTabOrder(0);
    QWidget::setTabOrder(StartButton, HelpRich);
    StartButton->setFocus();
    StartButton->OnClick = [this](TComponent *sender) { StartButtonClick(sender); };

    // The controls already start at the client origin: fitting only sizes
    // the window to them. The page then gets a margin below the button.
    SetClientWidth(HelpRich->Width());
    FitToControls();
    SetClientHeight(ClientHeight() + 8);
    HelpRich->SetAnchors(akLeft | akTop | akRight | akBottom);
    // Without a horizontal anchor the button stays centred as the window grows.
    StartButton->SetLeft((ClientWidth() - StartButton->Width()) / 2);
    StartButton->SetAnchors(akBottom);
    ScaleForScreen();
}

void THelpForm::ScaleForScreen()
{
    const double factor =
        std::max(1.0, std::min(TScreen::Width() / kDesignedScreenWidth, TScreen::Height() / kDesignedScreenHeight));
    // Rounded to the nearest, halves to even.
    SetClientWidth(int(std::nearbyint(ClientWidth() * factor)));
    SetClientHeight(int(std::nearbyint(ClientHeight() * factor)));
}

void THelpForm::StartButtonClick(TComponent *)
{
    Hide();
    TForm *mainForm = Application ? Application->MainForm() : nullptr;
    if (!mainForm)
        return;
    for (TControl *control : mainForm->Controls()) {
        if (auto *image = dynamic_cast<TBoardImage *>(control)) {
            SendMessage(image->Widget(), WM_BOARDSTART, 0, 0);
            return;
        }
    }
}

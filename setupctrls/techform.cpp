// SPDX-License-Identifier: MIT
#include "techform.h"

#include "button.h"
#include "memo.h"
#include "memowindow.h"

// Puts together the technical-support text and shows it in a window. TechSupportText sets the
// company name in two places and callHow in the middle of a sentence, so callHow has to be a
// phrase and not a sentence. The TTechForm constructor takes the finished string, splits it into
// memo lines and keeps the memo and button pointers for its creator.
QString TechSupportText(const QString &companyName, const QString &callHow)
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is to skim the "
                          "relevant sections of the manual. However, some questions require personal "
                          "assistance, and ")
        + companyName + QStringLiteral(" stands ready to provide that help. You can call us ") + callHow
        + QStringLiteral(" for any of your product questions.")
        + QStringLiteral("\r\n\r\nIn order to provide the best and fastest support possible, we ask that you be at "
                         "your computer when you call, and have the ")
        + companyName + QStringLiteral(" product manual and Softkit CD at hand.");
}

TTechForm::TTechForm(TComponent *owner, const QString &text) : TForm(owner)
{
    SetName(QStringLiteral("TechForm"));
    SetCaption(QStringLiteral("Technical Support"));
    SetFormStyle(TFormStyle::fsStayOnTop);
    Position = TPosition::poDefaultPosOnly;

    const TMemoWindowControls controls =
        AddMemoWindowControls(this, QStringLiteral("TechMemo"), QStringLiteral("Technical support"), 165);
    TechMemo = controls.Memo;
    CloseButton = controls.CloseButton;
    // Splitting at CR LF makes the blank line between the paragraphs an entry of its own. A text
    // with bare LF breaks would stay one entry.
    TechMemo->Lines().Assign(text.split(QStringLiteral("\r\n")));
    FitMemoWindow(this, controls);
    // Without a horizontal anchor the button stays centred as the window grows.
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
}

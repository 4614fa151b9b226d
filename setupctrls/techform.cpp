// SPDX-License-Identifier: MIT
#include "techform.h"

#include "button.h"
#include "memo.h"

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

    TechMemo = new TMemo(this);
    TechMemo->setAccessibleName(QStringLiteral("Technical support"));
    TechMemo->SetName(QStringLiteral("TechMemo"));
    TechMemo->SetParent(this);
    TechMemo->SetBounds(8, 8, 305, 89);
    TechMemo->SetReadOnly(true);
    TechMemo->SetScrollBars(TScrollStyle::ssVertical);
    TechMemo->Lines().Assign(text.split(QStringLiteral("\r\n")));

    CloseButton = new TButton(this);
    CloseButton->SetName(QStringLiteral("CloseButton"));
    CloseButton->SetParent(this);
    CloseButton->SetCaption(QStringLiteral("Close"));
    CloseButton->SetBounds(165, 105, 73, 25);
    CloseButton->SetCancel(true);
    // First in the tab order, so the keyboard starts on it.
    CloseButton->SetTabOrder(0);
    QWidget::setTabOrder(CloseButton, TechMemo);
    CloseButton->setFocus();

    // Drops the margin the controls were placed with: the memo goes to the
    // client origin and the window just holds them.
    FitToControls();
    TechMemo->SetAnchors(akLeft | akTop | akRight | akBottom);
    // Without a horizontal anchor the button stays centred as the window grows.
    CloseButton->SetLeft((ClientWidth() - CloseButton->Width()) / 2);
    CloseButton->SetAnchors(akBottom);
}

// SPDX-License-Identifier: MIT
#include "template.h"

#include "boardimage.h"
#include "mainmenu.h"
#include "menuitem.h"

namespace {
// Main menu entries in stored order: a parent name of "" is the menu bar.
struct MenuEntry
{
    TMenuItem *TMainForm::*field;
    const char *name;
    const char *parent;
    const char *caption;
};

constexpr MenuEntry kMenu[] = {
    {&TMainForm::File1, "File1", "", "&File"},
    {&TMainForm::Exit2, "Exit2", "File1", "&Exit"},
    {&TMainForm::Help1, "Help1", "", "&Help"},
    {&TMainForm::Howtousethisprogram1, "Howtousethisprogram1", "Help1", "H&ow to use this program"},
    {&TMainForm::TechnicalSupport1, "TechnicalSupport1", "Help1", "&Technical Support"},
};
} // namespace

TMainForm::TMainForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("MainForm"));
    SetBounds(272, 212, 873, 653);
    SetAlign(TAlign::alClient);
    SetCaption(QStringLiteral("Setup"));
    SetColor(clWhite);
    SetFont(QStringLiteral("MS Sans Serif"), -11);
    SetWindowState(TWindowState::wsMaximized);

    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName(QStringLiteral("MainMenu1"));
    for (const MenuEntry &entry : kMenu) {
        auto *item = new TMenuItem(this);
        item->SetName(QString::fromLatin1(entry.name));
        item->SetCaption(QString::fromLatin1(entry.caption));
        auto *parent = *entry.parent ? static_cast<TMenuItem *>(FindComponent(QString::fromLatin1(entry.parent)))
                                     : MainMenu1->Items();
        parent->Add(item);
        this->*entry.field = item;
    }
    Exit2->OnClick = [this](TComponent *sender) { Exit2Click(sender); };

    BoardImage1 = new TBoardImage(this);
    BoardImage1->SetName(QStringLiteral("BoardImage1"));
    BoardImage1->SetParent(this);
    BoardImage1->SetBounds(142, 2, 600, 549);
    BoardImage1->Picture().LoadFromFile(QStringLiteral(":/board/board.jpg"));

    // References are resolved once every component exists.
    SetMenu(MainMenu1);
    BoardImage1->Menu = MainMenu1;

    DoCreate();
}

void TMainForm::Exit2Click(TComponent *)
{
    Close();
}

// SPDX-License-Identifier: MIT
#include "template.h"

#include "boardimage.h"
#include "description.h"
#include "mainmenu.h"
#include "menuitem.h"

namespace {
// The main menu in stored order: a submenu names its parent's field, an entry
// of the menu bar has none.
struct MenuEntry
{
    TMenuItem *TMainForm::*field;
    const char *name;
    TMenuItem *TMainForm::*parent;
    const char *caption;
    void (TMainForm::*onClick)(TComponent *sender);
};

constexpr MenuEntry kMenu[] = {
    {&TMainForm::File1, "File1", nullptr, "&File", nullptr},
    {&TMainForm::Exit2, "Exit2", &TMainForm::File1, "&Exit", &TMainForm::Exit2Click},
    {&TMainForm::Help1, "Help1", nullptr, "&Help", nullptr},
    {&TMainForm::Howtousethisprogram1, "Howtousethisprogram1", &TMainForm::Help1, "H&ow to use this program", nullptr},
    {&TMainForm::TechnicalSupport1, "TechnicalSupport1", &TMainForm::Help1, "&Technical Support", nullptr},
};
} // namespace

TMainForm::TMainForm(TComponent *owner) : TForm(owner)
{
    TDescription description(this, QStringLiteral("MainForm"));
    SetBounds(272, 212, 873, 653);
    SetAlign(TAlign::alClient);
    SetCaption(QStringLiteral("Setup"));
    SetColor(clWhite);
    SetFont(QStringLiteral("MS Sans Serif"), -11);
    SetWindowState(TWindowState::wsMaximized);
    description.Refer<TMainMenu>(QStringLiteral("MainMenu1"), [this](TMainMenu *menu) { SetMenu(menu); });

    MainMenu1 = description.Add<TMainMenu>(QStringLiteral("MainMenu1"));
    for (const MenuEntry &entry : kMenu) {
        auto *item = description.Add<TMenuItem>(QString::fromLatin1(entry.name));
        item->SetCaption(QString::fromLatin1(entry.caption));
        if (entry.onClick)
            item->OnClick = [this, handler = entry.onClick](TComponent *sender) { (this->*handler)(sender); };
        (entry.parent ? this->*entry.parent : MainMenu1->Items())->Add(item);
        this->*entry.field = item;
    }

    BoardImage1 = description.Add<TBoardImage>(QStringLiteral("BoardImage1"), this, {142, 2, 600, 549});
    BoardImage1->Picture().LoadFromFile(QStringLiteral(":/board/board.jpg"));
    description.Refer(BoardImage1->Menu, QStringLiteral("MainMenu1"));

    description.Finish();
}

void TMainForm::Exit2Click(TComponent *)
{
    Close();
}

// SPDX-License-Identifier: MIT
#include "guideform.h"

#include "application.h"
#include "boardimage.h"
#include "circlekeys.h"
#include "description.h"
#include "guideaccessibility.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "helpform.h"
#include "pciform.h"
#include "setupsupporter.h"
#include "techform.h"

namespace {
// The main menu in stored order: a submenu names its parent's field, an entry
// of the menu bar has none.
struct MenuEntry
{
    // A pointer to member names the field without needing a form, which lets the table be a
    // compile-time constant. DescribeWindow applies it to the form being described.
    TMenuItem *TGuideForm::*field;
    const char *name;
    TMenuItem *TGuideForm::*parent;
    const char *caption;
    void (TGuideForm::*onClick)(TComponent *sender);
};

// A parent has to stand above its children: the loop in DescribeWindow reads the parent's field
// while it adds the child, and that field is still null until the parent's own row has been
// handled.
constexpr MenuEntry kMenu[] = {
    {&TGuideForm::File1, "File1", nullptr, "&File", nullptr},
    {&TGuideForm::Exit2, "Exit2", &TGuideForm::File1, "&Exit", &TGuideForm::Exit2Click},
    {&TGuideForm::Help1, "Help1", nullptr, "&Help", nullptr},
    {&TGuideForm::Howtousethisprogram1, "Howtousethisprogram1", &TGuideForm::Help1, "H&ow to use this program",
     &TGuideForm::Howtousethisprogram1Click},
    {&TGuideForm::TechnicalSupport1, "TechnicalSupport1", &TGuideForm::Help1, "&Technical Support",
     &TGuideForm::TechnicalSupport1Click},
};
} // namespace

void TGuideForm::DescribeWindow(TDescription &description)
{
    // Before any control exists: a screen reader that is already listening
    // takes a control's interface when the control is first named.
    InstallGuideAccessibility();
    SetBounds(272, 212, 873, 653);
    SetAlign(TAlign::alClient);
    SetCaption(QStringLiteral("Setup"));
    SetColor(clWhite);
    SetFont(QStringLiteral("MS Sans Serif"), -11);
    SetWindowState(TWindowState::wsMaximized);
    // The name is what ties this reference to the menu, which is added only in the next step, so
    // the two strings must stay equal.
    description.Refer<TMainMenu>(QStringLiteral("MainMenu1"), [this](TMainMenu *menu) { SetMenu(menu); });

    MainMenu1 = description.Add<TMainMenu>(QStringLiteral("MainMenu1"));
    for (const MenuEntry &entry : kMenu) {
        auto *item = description.Add<TMenuItem>(QString::fromLatin1(entry.name));
        item->SetCaption(QString::fromLatin1(entry.caption));
        // File and Help have no handler and only open their submenus, so their OnClick stays
        // unset. For the others the member pointer is copied into the closure and called on this
        // form.
        if (entry.onClick)
            item->OnClick = [this, handler = entry.onClick](TComponent *sender) { (this->*handler)(sender); };
        (entry.parent ? this->*entry.parent : MainMenu1->Items())->Add(item);
        // Later rows reach this item through the field, as Exit2 does through File1.
        this->*entry.field = item;
    }
}

void TGuideForm::DescribeSupporter(TDescription &description)
{
    SetSup = description.Add<TSetupSupporter>(QStringLiteral("SetSup"));
    SetSup->CompanyName = QStringLiteral("KORVAN");
    SetSup->CallHow = QStringLiteral("Monday through Friday, 8 a.m. to 5 p.m. Pacific Time, at (858) 555-0142,");
    OnCreate = [this](TComponent *sender) { FormCreate(sender); };
}

void TGuideForm::Howtousethisprogram1Click(TComponent *)
{
    // SetSup itself is used unchecked here and in the handlers below, so DescribeSupporter must
    // have run before a command can arrive. Only the window may be null.
    if (TForm *window = SetSup->HelpForm())
        window->Show();
}

void TGuideForm::Closehelpdialog1Click(TComponent *)
{
    if (TForm *window = SetSup->HelpForm())
        window->Hide();
}

void TGuideForm::DisplayClick(TComponent *)
{
    if (TForm *window = SetSup->PCIForm())
        window->Show();
}

void TGuideForm::Exit2Click(TComponent *)
{
    Close();
}

void TGuideForm::TechnicalSupport1Click(TComponent *)
{
    if (TForm *window = SetSup->TechForm())
        window->Show();
}

void TGuideForm::FormCreate(TComponent *)
{
    // The board is added by the description after DescribeWindow, so its images can only be looked
    // up now. The cast passes over the form's other controls.
    for (TControl *control : Controls())
        if (auto *image = dynamic_cast<TBoardImage *>(control))
            new TCircleKeys(image);
    // This assignment replaces an idle handler set earlier. Without an Application object, nothing
    // here leads to AppIdle.
    if (Application)
        Application->OnIdle = [this](TComponent *sender, bool &done) { SetSup->AppIdle(sender, done); };
}

// SPDX-License-Identifier: MIT
#include "highlightmenus.h"

#include "mainmenu.h"
#include "menuitem.h"

#include <array>
#include <memory>

namespace {
// The order in which category menus stand in the bar; they all go before
// "&Help". A new category is inserted before the first item that belongs
// after it, so the order holds whichever type arrives first.
constexpr std::array kBarOrder = {THighlightType::htSettings, THighlightType::htCalibration,
                                  THighlightType::htOptions};

bool BelongsAfter(const QString &caption, THighlightType type)
{
    if (caption == QLatin1String("&Help"))
        return true;
    bool after = false;
    for (THighlightType other : kBarOrder) {
        if (after && caption == CategoryCaption(other))
            return true;
        after = after || other == type;
    }
    return false;
}

int CategoryInsertIndex(const TMenuItem *bar, THighlightType type)
{
    for (int i = 0; i < bar->Count(); ++i)
        if (BelongsAfter(bar->Items(i)->Caption(), type))
            return i;
    return bar->Count();
}

// Items made here belong to the window that owns the menu; a menu that no
// window owns keeps them itself, so they are freed with it all the same.
TComponent *ItemOwner(TMainMenu *menu)
{
    return menu->Owner() ? menu->Owner() : menu;
}

// Named before it is put into the menu: should naming fail, nothing half made
// is left in the bar.
std::unique_ptr<TMenuItem> NewItem(TComponent *owner, const QString &caption, const QString &nameBase)
{
    auto item = std::make_unique<TMenuItem>(owner);
    item->SetName(UniqueComponentName(owner, nameBase));
    item->SetCaption(caption);
    return item;
}

TMenuItem *FindEntry(const TMenuItem *category, const QString &title)
{
    for (int i = 0; i < category->Count(); ++i)
        if (category->Items(i)->Caption() == title)
            return category->Items(i);
    return nullptr;
}

// The first entry captioned title in any category menu of the type: a bar
// may hold the caption twice, and the entry need not be in the first.
TMenuItem *FindEntry(TMainMenu *menu, THighlightType type, const QString &title)
{
    if (!menu)
        return nullptr;
    const QString caption = CategoryCaption(type);
    const TMenuItem *bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        const TMenuItem *category = bar->Items(i);
        if (category->Caption() != caption)
            continue;
        if (TMenuItem *entry = FindEntry(category, title))
            return entry;
    }
    return nullptr;
}
} // namespace

void BuildMenuEntry(TMainMenu *menu, THighlightType type, const QString &title, const QString &nameBase,
                    TNotifyEvent onClick)
{
    if (!menu)
        return;
    const QString caption = CategoryCaption(type);
    TMenuItem *bar = menu->Items();
    TComponent *owner = ItemOwner(menu);
    TMenuItem *category = nullptr;
    for (int i = 0; i < bar->Count() && !category; ++i)
        if (bar->Items(i)->Caption() == caption)
            category = bar->Items(i);
    if (category && FindEntry(category, title))
        return; // a linked circle has made it
    if (!category) {
        auto made = NewItem(owner, caption, QString(caption).remove(QLatin1Char('&')));
        category = made.get();
        bar->Insert(CategoryInsertIndex(bar, type), made.release());
    }
    // An empty title could neither be chosen nor stepped to.
    if (title.isEmpty())
        return;
    // A title without a letter or underscore leaves no identifier to number.
    auto entry = NewItem(owner, title, nameBase.isEmpty() ? QStringLiteral("Entry") : nameBase);
    entry->OnClick = std::move(onClick);
    category->Add(entry.release());
}

void CheckMenuEntry(TMainMenu *menu, THighlightType type, const QString &title, bool mark)
{
    if (TMenuItem *entry = FindEntry(menu, type, title))
        entry->SetChecked(mark);
}

TMenuItem *NeighbourEntry(TMainMenu *menu, THighlightType type, const QString &title, int step)
{
    TMenuItem *entry = FindEntry(menu, type, title);
    if (!entry)
        return nullptr;
    const TMenuItem *category = entry->Parent();
    const int count = category->Count();
    const int target = ((category->IndexOf(entry) + step) % count + count) % count;
    return category->Items(target);
}

QString UniqueComponentName(TComponent *owner, const QString &base)
{
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!owner || !owner->FindComponent(name))
            return name;
    }
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "component.h"
#include "highlighttype.h"

class TMainMenu;
class TMenuItem;

// The category menus of the main menu bar, which list the highlight circles
// by type. These functions know menus, captions and names only, so that the
// circle and its popup can share them without knowing each other.
//
// A category menu is the first top-level item captioned CategoryCaption(type);
// an entry is found by its caption, the circle's Title, which is also what
// links circles, so linked circles share one entry.

// Makes sure the category menu of the type exists, then appends an entry
// captioned title (unless the category already has one, or title is empty)
// whose OnClick is onClick. New category menus stand together in the order
// "&Settings", "&Calibration", "&Options", before "&Help" when there is one,
// whatever order the types arrive in. Everything made is owned by the menu's
// owner and named with the smallest free number after its base; entries whose
// nameBase is empty are named "Entry" + n. A null menu makes nothing.
void BuildMenuEntry(TMainMenu *menu, THighlightType type, const QString &title, const QString &nameBase,
                    TNotifyEvent onClick);

// Sets or clears the check mark of the first entry captioned title in a
// category menu of the type. A null menu or a missing entry changes nothing.
void CheckMenuEntry(TMainMenu *menu, THighlightType type, const QString &title, bool mark);

// The entry step places after the one captioned title in its category menu,
// wrapping round at either end (a single entry is its own neighbour), or
// nullptr when the menu is null or has no such entry.
TMenuItem *NeighbourEntry(TMainMenu *menu, THighlightType type, const QString &title, int step);

// base followed by the smallest n from 1 upwards that no component of owner
// is named (compared without case); base + "1" for a null owner.
QString UniqueComponentName(TComponent *owner, const QString &base);

// SPDX-License-Identifier: MIT
#pragma once

#include "menuitem.h"

#include <QStringList>

// The captions of a menu item's entries, in order.
inline QStringList Captions(const TMenuItem *item)
{
    QStringList captions;
    for (int i = 0; i < item->Count(); ++i)
        captions << item->Items(i)->Caption();
    return captions;
}

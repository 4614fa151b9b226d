// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QStringList>

// What a screen reader would read as nothing under a window: every object
// in its accessible tree, depth first, that has no name, as "role objectName".
// Objects that only group or hold others (fillers, menu bars and their popup
// menus, scroll bars read by their value, separators) need none, nor does a
// label, whose name is its text: an empty one has nothing to read.
inline void CollectUnnamed(QAccessibleInterface *face, QStringList &unnamed)
{
    static const QList<QAccessible::Role> kNeedNoName{QAccessible::Client, QAccessible::ScrollBar,
                                                     QAccessible::Separator, QAccessible::MenuBar,
                                                     QAccessible::PopupMenu, QAccessible::StaticText};
    if (!kNeedNoName.contains(face->role()) && face->text(QAccessible::Name).isEmpty())
        unnamed << QString::number(int(face->role()), 16) + QLatin1Char(' ') + face->object()->objectName();
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface *child = face->child(i))
            CollectUnnamed(child, unnamed);
}

inline QStringList UnnamedUnder(QObject *window)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

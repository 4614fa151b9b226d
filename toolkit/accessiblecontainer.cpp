// SPDX-License-Identifier: MIT
#include "accessiblecontainer.h"

#include <QFocusFrame>
#include <QLabel>
#include <QMenu>

TAccessibleContainer::TAccessibleContainer(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{
}

bool TAccessibleContainer::Listed(const QWidget *child) const
{
    // What Qt itself leaves out: windows of their own, focus frames, menus.
    if (child->isWindow() || qobject_cast<const QFocusFrame *>(child) || qobject_cast<const QMenu *>(child))
        return false;
    // Visible once the container is: a window not yet shown lists its
    // controls, but not one that was hidden.
    if (!child->isVisibleTo(widget()))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(child))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return true;
}

QList<QWidget *> TAccessibleContainer::ListedChildren() const
{
    QList<QWidget *> listed;
    for (QObject *object : widget()->children())
        if (auto *child = qobject_cast<QWidget *>(object); child && Listed(child))
            listed << child;
    return listed;
}

int TAccessibleContainer::childCount() const
{
    return int(ListedChildren().size());
}

QAccessibleInterface *TAccessibleContainer::child(int index) const
{
    const QList<QWidget *> listed = ListedChildren();
    if (index < 0 || index >= listed.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(listed.at(index));
}

int TAccessibleContainer::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return int(ListedChildren().indexOf(static_cast<QWidget *>(child->object())));
}

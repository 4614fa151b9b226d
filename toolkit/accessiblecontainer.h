// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

// A widget that holds others, as a screen reader should list them: only the
// children a user can meet. Qt lists every child widget, also one hidden for
// later (a panel that waits for its popup, a log shown on demand) and an
// empty label, which a reader announces as an object with nothing to say.
class TAccessibleContainer : public QAccessibleWidget
{
public:
    TAccessibleContainer(QWidget *widget, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    // Whether a child widget is in the tree; the default keeps out what
    // Qt keeps out, and hidden children and empty labels besides.
    virtual bool Listed(const QWidget *child) const;

private:
    QList<QWidget *> ListedChildren() const;
};

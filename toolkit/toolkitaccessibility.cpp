// SPDX-License-Identifier: MIT
#include "toolkitaccessibility.h"

#include "accessiblecontainer.h"
#include "accessibleradiobutton.h"
#include "application.h"
#include "bevel.h"
#include "form.h"
#include "panel.h"
#include "radiobutton.h"
#include "statusbar.h"

namespace {
// A form becomes the main window only once it is made, and a screen reader
// may ask about it before that; Qt keeps an interface for good, so the role
// is worked out at every question.
class TAccessibleForm : public TAccessibleContainer
{
public:
    explicit TAccessibleForm(TForm *form) : TAccessibleContainer(form, QAccessible::Dialog) {}
    QAccessible::Role role() const override
    {
        return Application && Application->MainForm() == widget() ? QAccessible::Window : QAccessible::Dialog;
    }
};

QAccessibleInterface *ToolkitInterface(const QString &, QObject *object)
{
    // Qt asks with the class name of each meta-object in turn; our controls
    // add no meta-object of their own, so they are known by their type.
    if (auto *form = dynamic_cast<TForm *>(object))
        return new TAccessibleForm(form);
    // The form's client area, which holds its controls below the menu bar.
    if (auto *form = dynamic_cast<TForm *>(object->parent()); form && form->ClientWidget() == object)
        return new TAccessibleContainer(form->ClientWidget(), QAccessible::Client);
    if (auto *radio = dynamic_cast<TRadioButton *>(object))
        return new TAccessibleRadioButton(radio);
    // A bevel only takes room; announced as what it is, not as an unnamed pane.
    if (auto *bevel = dynamic_cast<TBevel *>(object))
        return new QAccessibleWidget(bevel, QAccessible::Separator);
    // Containers list only what is on screen and says something: a status
    // bar's empty panels and a panel's hidden controls stay out.
    if (auto *panel = dynamic_cast<TPanel *>(object))
        return new TAccessibleContainer(panel, QAccessible::Client);
    if (auto *bar = dynamic_cast<TStatusBar *>(object))
        return new TAccessibleContainer(bar, QAccessible::StatusBar);
    return nullptr;
}
} // namespace

void InstallToolkitAccessibility()
{
    QAccessible::installFactory(ToolkitInterface);
}

// SPDX-License-Identifier: MIT
#include "description.h"

#include "form.h"

#include <stdexcept>

// Loads a form in steps: the constructor and Read mark each component csLoading, name it and queue
// it in m_loading, while references wait in m_references. Finish then works through both lists in
// order. Faults pass through Fail, which puts the form's name before the message.
TDescription::TDescription(TForm *form, const QString &name) : m_form(form), m_owner(form), m_formName(name)
{
    form->m_componentState |= csLoading;
    m_loading.push_back(form);
    try {
        if (name.isEmpty())
            throw std::invalid_argument("the form has no name");
        form->SetName(name);
    } catch (const std::invalid_argument &error) {
        Fail(QString::fromStdString(error.what()));
    }
}

void TDescription::Read(TComponent *component, const QString &name)
{
    component->m_componentState |= csLoading;
    try {
        if (name.isEmpty())
            throw std::invalid_argument("a " + component->ClassName().toStdString() + " has no name");
        component->SetName(name);
    } catch (const std::invalid_argument &error) {
        // Nothing refers to it yet, so it goes at once rather than with the form.
        delete component;
        Fail(QString::fromStdString(error.what()));
    }
    // Only named components get here, so Finish never meets one freed above.
    m_loading.push_back(component);
}

void TDescription::Place(TControl *control, TControl *parent, const QRect &bounds, int tabOrder)
{
    // The parent comes first because a control may size itself to it; the stored bounds then
    // override that size, within the constraints.
    control->SetParent(parent);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    control->SetTabOrder(tabOrder);
}

TComponent *TDescription::Find(const QString &name) const
{
    TComponent *found = m_owner->FindComponent(name);
    if (!found)
        Fail(QStringLiteral("no component is named \"") + name + QStringLiteral("\""));
    return found;
}

void TDescription::Fail(const QString &fault) const
{
    throw std::invalid_argument(("Error reading " + m_formName + ": " + fault).toStdString());
}

void TDescription::Finish()
{
    // All references resolve before the first Loaded, so overrides can use them; a missing name
    // throws here, before any Loaded or DoCreate.
    for (const std::function<void()> &resolve : m_references)
        resolve();
    for (TComponent *component : m_loading)
        component->Loaded();
    m_form->DoCreate();
}

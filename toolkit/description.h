// SPDX-License-Identifier: MIT
#pragma once

#include "control.h"

#include <QRect>

#include <concepts>
#include <functional>
#include <vector>

class TForm;

// Builds a form as reading its stored description would. The description's
// code creates the components in stored order, each owned by the form, and
// sets their values while they are marked csLoading; references between them
// are given by name and resolved only once every component exists, so a
// component may name one stored after it. Finish() then lets the form and
// each component, in stored order, finish loading (Loaded), and runs the
// form's creation step (tab order, then OnCreate).
//
// A fault in the description (a duplicate or invalid name, a reference to a
// missing component or to one of the wrong class) throws std::invalid_argument
// with a message that names the form and the fault.
class TDescription
{
public:
    // Names the form and marks it loading.
    TDescription(TForm *form, const QString &name);

    TDescription(const TDescription &) = delete;
    TDescription &operator=(const TDescription &) = delete;

    // A component without a place of its own, such as a menu.
    template <std::derived_from<TComponent> C>
    C *Add(const QString &name)
    {
        auto *component = new C(m_owner);
        Read(component, name);
        return component;
    }

    // A control inside parent at bounds (Left, Top, Width, Height).
    template <std::derived_from<TControl> C>
    C *Add(const QString &name, TControl *parent, const QRect &bounds, int tabOrder = -1)
    {
        C *control = Add<C>(name);
        Place(control, parent, bounds, tabOrder);
        return control;
    }

    // Hands the component called name to assign once every component exists.
    template <std::derived_from<TComponent> Target>
    void Refer(const QString &name, std::function<void(Target *)> assign)
    {
        m_references.push_back([this, name, assign] {
            TComponent *found = Find(name);
            auto *target = dynamic_cast<Target *>(found);
            if (!target)
                Fail(name + QStringLiteral(" is a ") + found->ClassName() + QStringLiteral(", not a ")
                     + ClassNameOf(typeid(Target)));
            assign(target);
        });
    }

    // Sets field to the component called name once every component exists.
    template <std::derived_from<TComponent> Target>
    void Refer(Target *&field, const QString &name)
    {
        Refer<Target>(name, [&field](Target *target) { field = target; });
    }

    // Resolves the references, calls Loaded() on the form and its components
    // in stored order, then runs the form's creation step. Call it once, last.
    void Finish();

private:
    void Read(TComponent *component, const QString &name);
    void Place(TControl *control, TControl *parent, const QRect &bounds, int tabOrder);
    TComponent *Find(const QString &name) const;
    [[noreturn]] void Fail(const QString &fault) const;

    TForm *m_form;
    TComponent *m_owner;
    QString m_formName;
    // The form, then its components in stored order.
    std::vector<TComponent *> m_loading;
    std::vector<std::function<void()>> m_references;
};

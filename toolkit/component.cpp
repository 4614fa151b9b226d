// SPDX-License-Identifier: MIT
#include "component.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>

// Keeps owners and owned components linked from both sides: the constructor enters a component in
// its owner's list through Insert, and the destructor frees what its own list holds before taking
// the component off its owner's. SetName checks a new name against the owner's list through
// FindComponent, and the designing flag passes down the lists from owner to owned.
QString ClassNameOf(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                                &std::free);
    QString name = QString::fromLatin1(status == 0 ? demangled.get() : type.name());
    // Drop the namespaces ("(anonymous namespace)::TProbe") but not any inside
    // template arguments; left() of -1, no arguments, is the whole name.
    const qsizetype scope = name.left(name.indexOf(QLatin1Char('<'))).lastIndexOf(QStringLiteral("::"));
    // For "ns::TBoard<a::B>" scope is 2, and mid(4) gives "TBoard<a::B>".
    return scope < 0 ? name : name.mid(scope + 2);
}

QString TComponent::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

TComponent::TComponent(TComponent *owner)
{
    if (owner)
        owner->Insert(this);
}

TComponent::~TComponent()
{
    // Owned components may free each other (a panel takes its child widgets
    // along), so take them one at a time from the back of the list.
    while (!m_components.empty()) {
        TComponent *last = m_components.back();
        m_components.pop_back();
        // It is already off the list, so its destructor must not call Remove on this owner.
        last->m_owner = nullptr;
        delete last;
    }
    if (m_owner)
        m_owner->Remove(this);
}

bool IsNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool IsNamePart(QChar c)
{
    const char16_t u = c.unicode();
    return IsNameStart(c) || (u >= '0' && u <= '9');
}

void TComponent::SetName(const QString &name)
{
    // Case counts here, so "board" can become "Board"; FindComponent then finds this very
    // component, which the test against this lets through.
    if (name.compare(m_name, Qt::CaseSensitive) == 0)
        return;
    if (!name.isEmpty() && (!IsNameStart(name.front()) || !std::all_of(name.begin() + 1, name.end(), IsNamePart)))
        throw std::invalid_argument("\"" + name.toStdString() + "\" is not a valid component name");
    if (m_owner && !name.isEmpty()) {
        TComponent *other = m_owner->FindComponent(name);
        if (other && other != this)
            throw std::invalid_argument("A component named " + name.toStdString() + " already exists");
    }
    // Reached only after both checks, so a rejected name leaves the old one in place.
    m_name = name;
    NameChanged();
}

void TComponent::SetDesigning(bool designing, bool setChildren)
{
    m_componentState.setFlag(csDesigning, designing);
    if (setChildren)
        for (TComponent *component : m_components)
            component->SetDesigning(designing);
}

void TComponent::Loaded()
{
    m_componentState.setFlag(csLoading, false);
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    // Unnamed components have empty names, so without this test the first of them would match.
    if (name.isEmpty())
        return nullptr;
    for (TComponent *component : m_components)
        if (component->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TComponent::Insert(TComponent *component)
{
    m_components.push_back(component);
    component->m_owner = this;
    // Reaches whatever component owns as well, through the default of setChildren.
    if (m_componentState.testFlag(csDesigning))
        component->SetDesigning(true);
}

void TComponent::Remove(TComponent *component)
{
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it != m_components.end())
        m_components.erase(it);
}

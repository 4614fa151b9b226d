// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <vector>

class TComponent;

// Events are optional callbacks: a handler runs only when one is assigned.
using TNotifyEvent = std::function<void(TComponent *sender)>;

// The owner/name model of the programs: an owner frees what it owns, and names
// are unique among the components of one owner without regard to case. This is
// kept apart from the Qt parent because a component may be drawn inside a window
// that does not own it.
class TComponent
{
public:
    explicit TComponent(TComponent *owner = nullptr);
    virtual ~TComponent();

    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return m_owner; }
    QString Name() const { return m_name; }
    // Throws std::invalid_argument when another component of the same owner
    // already has this name (compared without case) or the name is no identifier.
    void SetName(const QString &name);

    int ComponentCount() const { return int(m_components.size()); }
    TComponent *Components(int index) const { return m_components.at(size_t(index)); }
    TComponent *FindComponent(const QString &name) const;

    int Tag = 0;

protected:
    // Lets a subclass mirror the name elsewhere (a widget's object name).
    virtual void NameChanged() {}

private:
    void Insert(TComponent *component);
    void Remove(TComponent *component);

    TComponent *m_owner = nullptr;
    QString m_name;
    std::vector<TComponent *> m_components;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>
#include <QString>

#include <functional>
#include <typeinfo>
#include <vector>

class TComponent;
class TDescription;

enum TComponentStateFlag {
    csLoading = 0x1, // its stored description is being read
    csDesigning = 0x2, // a layout editor is editing it
};
Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TComponentState)

// The name of a class as written in its declaration ("TBoardImage"), without
// any namespace.
QString ClassNameOf(const std::type_info &type);

// What a component's name is made of, so that a program could be written
// with it: a letter or an underscore first, then letters, digits and
// underscores, all ASCII.
bool IsNameStart(QChar c);
bool IsNamePart(QChar c);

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

    // The component's own class name, which controls use to recognise their
    // container. Inside a constructor it names the class being constructed.
    QString ClassName() const;

    TComponent *Owner() const { return m_owner; }
    QString Name() const { return m_name; }
    // Throws std::invalid_argument when another component of the same owner
    // already has this name (compared without case) or the name is no identifier.
    void SetName(const QString &name);

    int ComponentCount() const { return int(m_components.size()); }
    TComponent *Components(int index) const { return m_components.at(size_t(index)); }
    TComponent *FindComponent(const QString &name) const;

    int Tag = 0;

    TComponentState ComponentState() const { return m_componentState; }
    // Marks the component, and with setChildren the components it owns, as
    // being edited in a layout editor. Components inserted into a designing
    // owner later are designing too.
    void SetDesigning(bool designing, bool setChildren = true);

protected:
    // Runs once a stored description has been read and its references
    // resolved; clears csLoading. Overrides call the base.
    virtual void Loaded();

    // Lets a subclass mirror the name elsewhere (a widget's object name).
    virtual void NameChanged() {}

private:
    // A description marks its components loading while it reads them and
    // calls Loaded() when it is done.
    friend class TDescription;

    void Insert(TComponent *component);
    void Remove(TComponent *component);

    TComponent *m_owner = nullptr;
    QString m_name;
    TComponentState m_componentState;
    std::vector<TComponent *> m_components;
};

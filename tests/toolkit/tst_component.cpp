// SPDX-License-Identifier: MIT
#include "component.h"
#include "panel.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace {
// Counts its own destruction, to see who frees whom.
class Probe : public TComponent
{
public:
    // The counter must outlive the probe, because the destructor writes through this pointer.
    // Tests declare it ahead of whatever frees the probe.
    Probe(TComponent *owner, int *deaths) : TComponent(owner), m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }

private:
    int *m_deaths;
};

namespace shapes {
// Empty on purpose: it serves just as a template argument, so that the class name of a TBox
// carries a second qualified name inside its angle brackets.
class TItem
{
};
template <class Item>
class TBox : public TComponent
{
};
} // namespace shapes
} // namespace

// QTest runs the private slots as tests and pairs a slot ending in _data with its namesake, which
// then runs once per row. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class TestComponent : public ToolkitTest
{
    Q_OBJECT
private slots:
    void namesAreUniquePerOwnerWithoutCase_data();
    void namesAreUniquePerOwnerWithoutCase();
    void namesMustBeIdentifiers_data();
    void namesMustBeIdentifiers();
    void ownerFreesWhatItOwns();
    void freedComponentLeavesItsOwner();
    void classNameIsTheDynamicClass();
    void designingReachesOwnedComponents();
};

void TestComponent::namesAreUniquePerOwnerWithoutCase_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("same") << "Exit2" << "Exit2" << false;
    QTest::newRow("other case") << "Exit2" << "EXIT2" << false;
    QTest::newRow("different") << "Exit2" << "Exit3" << true;
    // Empty names are exempt from uniqueness, so several unnamed components can share one owner.
    QTest::newRow("both empty") << "" << "" << true;
}

void TestComponent::namesAreUniquePerOwnerWithoutCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, accepted);
    // Declared before a and b so that it is destroyed after them. They are on the stack and must
    // leave the owner's list before it goes, since an owner deletes what it still holds.
    TComponent owner;
    TComponent a(&owner);
    TComponent b(&owner);
    a.SetName(first);
    if (accepted) {
        b.SetName(second);
        QCOMPARE(b.Name(), second);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b.SetName(second));
        // The refused call must leave b as it was created, without a name.
        QCOMPARE(b.Name(), QString());
    }
    // Another owner's namespace is separate.
    TComponent otherOwner;
    TComponent c(&otherOwner);
    c.SetName(first);
    // For "Exit2" the lookup of "exit2" must still yield a. An empty name finds nothing, although
    // a and b are then both unnamed.
    QCOMPARE(owner.FindComponent(first.toLower()), first.isEmpty() ? nullptr : &a);
}

void TestComponent::namesMustBeIdentifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters and digits") << QStringLiteral("Button12") << true;
    QTest::newRow("underscore first") << QStringLiteral("_ok1") << true;
    QTest::newRow("one letter") << QStringLiteral("z") << true;
    QTest::newRow("no name") << QString() << true;
    QTest::newRow("digit first") << QStringLiteral("2Fast") << false;
    QTest::newRow("space") << QStringLiteral("has space") << false;
    // Catches a pattern check that ends in $, which also matches just before a final line break.
    QTest::newRow("line break at the end") << QStringLiteral("Name\n") << false;
    QTest::newRow("letter beyond ASCII") << QStringLiteral("Gr\u00f6\u00dfe") << false;
    // U+FF11 counts as a digit for QChar::isDigit, so the check has to be limited to ASCII.
    QTest::newRow("full-width digit") << QStringLiteral("A\uff11") << false;
    QTest::newRow("punctuation") << QStringLiteral("a.b") << false;
}

void TestComponent::namesMustBeIdentifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    TComponent component;
    // A known name set first shows that a refused name changes nothing, and that the empty name of
    // the "no name" row really replaces an earlier one.
    component.SetName(QStringLiteral("Before"));
    if (valid) {
        component.SetName(name);
        QCOMPARE(component.Name(), name);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, component.SetName(name));
        QCOMPARE(component.Name(), QStringLiteral("Before"));
    }
}

// Builds two levels: the owner holds two probes and the first of them holds a third.
// ComponentCount sees the direct two, while deleting the owner must reach all three.
void TestComponent::ownerFreesWhatItOwns()
{
    int deaths = 0;
    auto *owner = new TComponent;
    auto *parent = new Probe(owner, &deaths);
    new Probe(parent, &deaths);
    new Probe(owner, &deaths);
    QCOMPARE(owner->ComponentCount(), 2);
    delete owner;
    QCOMPARE(deaths, 3);
}

void TestComponent::freedComponentLeavesItsOwner()
{
    TComponent owner;
    auto *child = new TComponent(&owner);
    child->SetName(QStringLiteral("Child"));
    // The child has to strike itself from the owner's list here. Otherwise the owner would delete
    // it a second time at the end of the test.
    delete child;
    QCOMPARE(owner.ComponentCount(), 0);
    QCOMPARE(owner.FindComponent(QStringLiteral("Child")), nullptr);
}

void TestComponent::classNameIsTheDynamicClass()
{
    QCOMPARE(TComponent().ClassName(), QStringLiteral("TComponent"));
    int deaths = 0;
    // Held through a base pointer, so the name has to come from the object's run-time type. The
    // enclosing anonymous namespace is dropped from it.
    const std::unique_ptr<TComponent> probe = std::make_unique<Probe>(nullptr, &deaths);
    QCOMPARE(probe->ClassName(), QStringLiteral("Probe"));
    // A control is a widget through a template base; its name is still its own.
    const std::unique_ptr<TComponent> panel = std::make_unique<TPanel>(nullptr);
    QCOMPARE(panel->ClassName(), QStringLiteral("TPanel"));
    // Qualifiers are cut from the template's own name but kept in its argument. Cutting at the
    // last "::" of the whole text would leave "TItem>".
    QCOMPARE(shapes::TBox<shapes::TItem>().ClassName(), QStringLiteral("TBox<(anonymous namespace)::shapes::TItem>"));
}

void TestComponent::designingReachesOwnedComponents()
{
    TComponent form;
    auto *panel = new TComponent(&form);
    auto *label = new TComponent(panel);
    QCOMPARE(form.ComponentState(), TComponentState());

    form.SetDesigning(true);
    for (const TComponent *component : {&form, panel, label})
        QCOMPARE(component->ComponentState(), TComponentState(csDesigning));
    // Created after the flag was set, so it has to take the flag from its owner on construction.
    auto *late = new TComponent(panel);
    QVERIFY(late->ComponentState().testFlag(csDesigning));

    // The second argument keeps the change from going down to owned components: label stays in
    // design mode under a panel that has left it.
    panel->SetDesigning(false, false);
    QVERIFY(!panel->ComponentState().testFlag(csDesigning));
    QVERIFY(label->ComponentState().testFlag(csDesigning));
    // Panel is already cleared while label and late below it are not, so the walk must go on
    // through a component whose own state does not change.
    form.SetDesigning(false);
    for (const TComponent *component : {&form, panel, label, late})
        QCOMPARE(component->ComponentState(), TComponentState());
}

TOOLKIT_TEST_MAIN(TestComponent)
#include "tst_component.moc"

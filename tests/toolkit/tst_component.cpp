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
    Probe(TComponent *owner, int *deaths) : TComponent(owner), m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }

private:
    int *m_deaths;
};

namespace shapes {
class TItem
{
};
template <class Item>
class TBox : public TComponent
{
};
} // namespace shapes
} // namespace

class TestComponent : public ToolkitTest
{
    Q_OBJECT
private slots:
    void namesAreUniquePerOwnerWithoutCase_data();
    void namesAreUniquePerOwnerWithoutCase();
    void invalidNamesAreRefused();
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
    QTest::newRow("both empty") << "" << "" << true;
}

void TestComponent::namesAreUniquePerOwnerWithoutCase()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, accepted);
    TComponent owner;
    TComponent a(&owner);
    TComponent b(&owner);
    a.SetName(first);
    if (accepted) {
        b.SetName(second);
        QCOMPARE(b.Name(), second);
    } else {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, b.SetName(second));
        QCOMPARE(b.Name(), QString());
    }
    // Another owner's namespace is separate.
    TComponent otherOwner;
    TComponent c(&otherOwner);
    c.SetName(first);
    QCOMPARE(owner.FindComponent(first.toLower()), first.isEmpty() ? nullptr : &a);
}

void TestComponent::invalidNamesAreRefused()
{
    TComponent component;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, component.SetName(QStringLiteral("2Fast")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, component.SetName(QStringLiteral("has space")));
    component.SetName(QStringLiteral("_ok1"));
    QCOMPARE(component.Name(), QStringLiteral("_ok1"));
}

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
    delete child;
    QCOMPARE(owner.ComponentCount(), 0);
    QCOMPARE(owner.FindComponent(QStringLiteral("Child")), nullptr);
}

void TestComponent::classNameIsTheDynamicClass()
{
    QCOMPARE(TComponent().ClassName(), QStringLiteral("TComponent"));
    int deaths = 0;
    const std::unique_ptr<TComponent> probe = std::make_unique<Probe>(nullptr, &deaths);
    QCOMPARE(probe->ClassName(), QStringLiteral("Probe"));
    // A control is a widget through a template base; its name is still its own.
    const std::unique_ptr<TComponent> panel = std::make_unique<TPanel>(nullptr);
    QCOMPARE(panel->ClassName(), QStringLiteral("TPanel"));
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
    auto *late = new TComponent(panel);
    QVERIFY(late->ComponentState().testFlag(csDesigning));

    panel->SetDesigning(false, false);
    QVERIFY(!panel->ComponentState().testFlag(csDesigning));
    QVERIFY(label->ComponentState().testFlag(csDesigning));
    form.SetDesigning(false);
    for (const TComponent *component : {&form, panel, label, late})
        QCOMPARE(component->ComponentState(), TComponentState());
}

TOOLKIT_TEST_MAIN(TestComponent)
#include "tst_component.moc"

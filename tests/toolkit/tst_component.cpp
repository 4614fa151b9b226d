// SPDX-License-Identifier: MIT
#include "component.h"

#include <QTest>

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
} // namespace

class TestComponent : public QObject
{
    Q_OBJECT
private slots:
    void namesAreUniquePerOwnerWithoutCase_data();
    void namesAreUniquePerOwnerWithoutCase();
    void invalidNamesAreRefused();
    void ownerFreesWhatItOwns();
    void freedComponentLeavesItsOwner();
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

QTEST_APPLESS_MAIN(TestComponent)
#include "tst_component.moc"

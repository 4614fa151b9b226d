// SPDX-License-Identifier: MIT
#include "description.h"

#include "application.h"
#include "form.h"
#include "panel.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QTest>

#include <stdexcept>

namespace {
// A form that writes down in its Journal how it was loaded.
class TProbeForm : public TForm
{
public:
    // Has no owner, so the tests can keep the form on the stack and inspect it after loading has
    // failed.
    TProbeForm() : TForm(nullptr) {}

    // Shared by the form, its probes and the OnCreate handler, so the order of its lines is the
    // order in which loading reached them.
    QStringList Journal;

    // The names of the form and its components that are still loading.
    QStringList StillLoading() const
    {
        // The form comes first, then its directly owned components in the order they are held.
        // Components nested deeper are not looked at.
        QStringList names;
        if (ComponentState().testFlag(csLoading))
            names << Name();
        for (int i = 0; i < ComponentCount(); ++i)
            if (Components(i)->ComponentState().testFlag(csLoading))
                names << Components(i)->Name();
        return names;
    }

protected:
    void Loaded() override
    {
        // Written before the base call, so anything the base class sets off is journaled after
        // this line.
        Journal << QStringLiteral("Loaded ") + Name();
        TForm::Loaded();
    }
};

// A component with a reference to another, which notes in its form's journal
// what the reference holds when it finishes loading.
class TProbe : public TComponent
{
public:
    explicit TProbe(TComponent *owner) : TComponent(owner) {}

    // A plain reference, not ownership. It stays null until the description resolves it, and is
    // then journaled by name.
    TProbe *Buddy = nullptr;

protected:
    void Loaded() override
    {
        // The cast is unchecked: a TProbe must be owned by a TProbeForm by the time it is loaded.
        static_cast<TProbeForm *>(Owner())->Journal
            << QStringLiteral("Loaded %1, buddy %2").arg(Name(), Buddy ? Buddy->Name() : QStringLiteral("none"));
        TComponent::Loaded();
    }
};

// A form whose description names two components alike.
class TBrokenForm : public TForm
{
public:
    // The second Add throws, as the two names differ just in case, so Finish is not reached. The
    // exception leaves the constructor, and C++ then destroys the TForm base without running this
    // class's own destructor.
    explicit TBrokenForm(TComponent *owner) : TForm(owner)
    {
        TDescription description(this, QStringLiteral("BrokenForm"));
        description.Add<TPanel>(QStringLiteral("Panel1"), this, {0, 0, 50, 20});
        description.Add<TPanel>(QStringLiteral("panel1"), this, {0, 20, 50, 20});
        description.Finish();
    }
};

// A writable array, because argv is a char ** and a string literal cannot be bound to it. The list
// ends in a null pointer, as the one passed to main does.
char kName[] = "described";
char *kArgv[] = {kName, nullptr};
} // namespace

class TestDescription : public ToolkitTest
{
    Q_OBJECT
private slots:
    void componentsAreLoadingUntilFinished_data();
    void componentsAreLoadingUntilFinished();
    void loadedRunsInStoredOrderWithReferencesResolved();
    void faultsAreReportedByName_data();
    void faultsAreReportedByName();
    void faultWhileCreatingAFormLeavesNoWindow();
};

void TestDescription::componentsAreLoadingUntilFinished_data()
{
    QTest::addColumn<bool>("designing");
    QTest::newRow("running") << false;
    QTest::newRow("in a layout editor") << true;
}

void TestDescription::componentsAreLoadingUntilFinished()
{
    QFETCH(bool, designing);
    // The state expected once loading is over. While loading, csLoading is added to it, so the
    // design flag must be present from the start and outlast Finish.
    const TComponentState after = designing ? TComponentState(csDesigning) : TComponentState();
    TProbeForm form;
    form.SetDesigning(designing);
    // Constructing the description already names the form and puts it into the loading state,
    // before a component is added.
    TDescription description(&form, QStringLiteral("Form1"));
    QCOMPARE(form.Name(), QStringLiteral("Form1"));
    QCOMPARE(form.ComponentState(), after | csLoading);

    // The braces hold left, top, width and height, and the last argument is the tab order. The
    // form becomes both owner and parent.
    auto *panel = description.Add<TPanel>(QStringLiteral("Panel1"), &form, {8, 16, 120, 40}, 3);
    QCOMPARE(panel->ComponentState(), after | csLoading);
    QCOMPARE(panel->Name(), QStringLiteral("Panel1"));
    QCOMPARE(panel->Owner(), &form);
    QCOMPARE(panel->Parent(), &form);
    QCOMPARE(panel->BoundsRect(), QRect(8, 16, 120, 40));
    QCOMPARE(panel->TabOrder(), 3);
    // A component that is not a control takes just a name: it gets the form as owner but no parent
    // or bounds.
    auto *probe = description.Add<TProbe>(QStringLiteral("Probe1"));
    QCOMPARE(probe->ComponentState(), after | csLoading);
    QCOMPARE(probe->Owner(), &form);

    description.Finish();
    // The element type is spelled out because the pointers are of three different classes, from
    // which no common type would be deduced.
    for (const TComponent *component : std::initializer_list<const TComponent *>{&form, panel, probe})
        QCOMPARE(component->ComponentState(), after);
}

// Alpha and Gamma refer to each other, so one of the references must point forward whatever the
// order. The journal then shows that both were filled before the first Loaded ran.
void TestDescription::loadedRunsInStoredOrderWithReferencesResolved()
{
    TProbeForm form;
    form.OnCreate = [&form](TComponent *) {
        form.Journal << QStringLiteral("OnCreate, still loading: [%1]").arg(form.StillLoading().join(QLatin1Char(' ')));
    };
    TDescription description(&form, QStringLiteral("Form1"));
    auto *alpha = description.Add<TProbe>(QStringLiteral("Alpha"));
    // A reference may name a component stored later, and names ignore case.
    description.Refer(alpha->Buddy, QStringLiteral("Gamma"));
    description.Add<TProbe>(QStringLiteral("Beta"));
    auto *gamma = description.Add<TProbe>(QStringLiteral("Gamma"));
    // This form hands the target to a callback instead of storing it in a field. The class is
    // given explicitly, since a lambda offers nothing to deduce it from.
    description.Refer<TProbe>(QStringLiteral("alpha"), [gamma](TProbe *buddy) { gamma->Buddy = buddy; });
    // References wait for Finish, because their target may not have been added yet.
    QCOMPARE(alpha->Buddy, nullptr);
    form.Journal << QStringLiteral("read: [%1]").arg(form.StillLoading().join(QLatin1Char(' ')));

    description.Finish();
    // The form's Loaded comes first, then the components' in the order they were added. OnCreate
    // comes last, when its empty list proves that nothing is loading any more.
    QCOMPARE(form.Journal, (QStringList{
                               QStringLiteral("read: [Form1 Alpha Beta Gamma]"),
                               QStringLiteral("Loaded Form1"),
                               QStringLiteral("Loaded Alpha, buddy Gamma"),
                               QStringLiteral("Loaded Beta, buddy none"),
                               QStringLiteral("Loaded Gamma, buddy Alpha"),
                               QStringLiteral("OnCreate, still loading: []"),
                           }));
}

void TestDescription::faultsAreReportedByName_data()
{
    // Each description holds Panel1, then probes by the names given; the
    // first probe refers to the reference, if any.
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("message");
    // How many components the form still owns after the fault. A bad form name stops before
    // Panel1, giving 0. A bad probe name leaves what came before it, and a bad reference, whose
    // probe was created properly, leaves both Panel1 and the probe.
    QTest::addColumn<int>("kept");
    const QString form = QStringLiteral("Form1");
    QTest::newRow("form name") << QStringLiteral("Form 1") << QStringList() << QString()
                               << QStringLiteral("Error reading Form 1: \"Form 1\" is not a valid component name") << 0;
    QTest::newRow("form without a name") << QString() << QStringList() << QString()
                                         << QStringLiteral("Error reading : the form has no name") << 0;
    QTest::newRow("name twice, other case")
        << form << QStringList{"Alpha", "ALPHA"} << QString()
        << QStringLiteral("Error reading Form1: A component named ALPHA already exists") << 2;
    QTest::newRow("invalid name") << form << QStringList{"2Fast"} << QString()
                                  << QStringLiteral("Error reading Form1: \"2Fast\" is not a valid component name") << 1;
    // SetName accepts an empty name, but a description does not. With no name to quote, the
    // message identifies the component by its class.
    QTest::newRow("no name") << form << QStringList{""} << QString()
                             << QStringLiteral("Error reading Form1: a TProbe has no name") << 1;
    QTest::newRow("reference to nothing") << form << QStringList{"Alpha"} << QStringLiteral("Beta")
                                          << QStringLiteral("Error reading Form1: no component is named \"Beta\"") << 2;
    QTest::newRow("reference of the wrong class")
        << form << QStringList{"Alpha"} << QStringLiteral("Panel1")
        << QStringLiteral("Error reading Form1: Panel1 is a TPanel, not a TProbe") << 2;
}

void TestDescription::faultsAreReportedByName()
{
    QFETCH(QString, formName);
    QFETCH(QStringList, names);
    QFETCH(QString, reference);
    QFETCH(QString, message);
    QFETCH(int, kept);
    // Declared outside the try block so that it outlives the description and can be checked after
    // the exception.
    TProbeForm form;
    bool created = false;
    form.OnCreate = [&created](TComponent *) { created = true; };
    try {
        TDescription description(&form, formName);
        description.Add<TPanel>(QStringLiteral("Panel1"), &form, {0, 0, 50, 20});
        TProbe *first = nullptr;
        for (const QString &name : names) {
            auto *probe = description.Add<TProbe>(name);
            // Keeps the first probe, the one that holds the reference. Rows with a reference also
            // list a name, so it is not null when Refer uses it.
            first = first ? first : probe;
        }
        if (!reference.isEmpty())
            description.Refer(first->Buddy, reference);
        // Unknown names and wrong classes can surface as late as here, since references may point
        // forward. The component count is therefore the same as after a successful read.
        description.Finish();
        // QFAIL returns from the test, so the checks after the try block run just when the
        // expected exception was caught.
        QFAIL("the description was accepted");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
    // The component that could not be named is gone; the others stay with
    // their owner, and the form was never created.
    QCOMPARE(form.ComponentCount(), kept);
    QVERIFY(!created);
}

void TestDescription::faultWhileCreatingAFormLeavesNoWindow()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    try {
        // The exception starts in the form's constructor and must pass through CreateForm
        // unchanged, with its message intact.
        app.CreateForm<TBrokenForm>();
        QFAIL("the broken form was created");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 QStringLiteral("Error reading BrokenForm: A component named panel1 already exists"));
    }
    // The half-built form must leave no trace in the three places the application could still
    // refer to it: its list of forms, its main form and its owned components. A pointer left in
    // one of them would dangle.
    QVERIFY(app.Forms().empty());
    QCOMPARE(app.MainForm(), nullptr);
    QCOMPARE(app.ComponentCount(), 0);
}

TOOLKIT_TEST_MAIN(TestDescription)
#include "tst_description.moc"

// SPDX-License-Identifier: MIT
#include "highlightmenus.h"

#include "form.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
using enum THighlightType;

// A main window stand-in whose menu bar starts out with the items named by
// captions ("&File,&Help" as the setup guide's), each owned by the window.
struct Window
{
    // Skipping empty parts matters for an empty string: split would otherwise return one empty
    // caption and the bar would start with a nameless item.
    explicit Window(const QString &captions = QStringLiteral("&File,&Help"))
    {
        form.SetMenu(menu);
        for (const QString &caption : captions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto *item = new TMenuItem(&form);
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
    }

    // What a click on an entry reached: the id of the circle that made it.
    TNotifyEvent Handler(int id)
    {
        // The handler keeps a pointer to this window, so the window must outlive the menu items
        // that hold it. The id is copied.
        return [this, id](TComponent *) { clicked << id; };
    }
    // Calls the function under test with a handler that records the id, so a test can tell which
    // of several calls supplied the handler in use.
    void Build(THighlightType type, const QString &title, const QString &nameBase, int id = 0)
    {
        BuildMenuEntry(menu, type, title, nameBase, Handler(id));
    }

    QString Bar() const { return Captions(menu->Items()); }
    // Returns the first item on the bar with exactly this caption, case included, or null. Most
    // tests use the result without a null check, so they must build the category first.
    TMenuItem *Category(const QString &caption) const
    {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption)
                return menu->Items()->Items(i);
        return nullptr;
    }
    // Lists direct children only, in menu order; entries inside a category do not appear in the
    // text for the bar.
    static QString Captions(const TMenuItem *item)
    {
        QStringList captions;
        for (int i = 0; i < item->Count(); ++i)
            captions << item->Items(i)->Caption();
        return captions.join(QLatin1Char(','));
    }
    static QString Names(const TMenuItem *item)
    {
        QStringList names;
        for (int i = 0; i < item->Count(); ++i)
            names << item->Items(i)->Name();
        return names.join(QLatin1Char(','));
    }

    // The form comes first because the menu's initialiser passes its address as owner. Both exist
    // before the constructor body fills the bar.
    TForm form{nullptr};
    TMainMenu *menu = new TMainMenu(&form);
    QList<int> clicked;
};

// Letters other than S and C count as options, so a mistyped letter in a table does not fail by
// itself.
THighlightType TypeOf(QChar letter)
{
    return letter == QLatin1Char('S') ? htSettings : letter == QLatin1Char('C') ? htCalibration : htOptions;
}

// Entries A, B and C in the options menu, and "&Other" in the settings menu.
struct ThreeOptions : Window
{
    // The base has already set up the default bar. The settings entry is there to show that a
    // search among the options does not stray into another category.
    ThreeOptions()
    {
        Build(htOptions, QStringLiteral("&A"), QStringLiteral("A"));
        Build(htOptions, QStringLiteral("&B"), QStringLiteral("B"));
        Build(htOptions, QStringLiteral("&C"), QStringLiteral("C"));
        Build(htSettings, QStringLiteral("&Other"), QStringLiteral("Other"));
    }
    // Collects the checked entries of both categories, so a mark set in the wrong one shows up
    // too. The order is that of the menus, options first, and not the order in which the marks
    // were set.
    QString Marked() const
    {
        QStringList marked;
        for (const QString &caption : {QStringLiteral("&Options"), QStringLiteral("&Settings")}) {
            const TMenuItem *category = Category(caption);
            for (int i = 0; i < category->Count(); ++i)
                if (category->Items(i)->Checked())
                    marked << category->Items(i)->Caption();
        }
        return marked.join(QLatin1Char(','));
    }
};
} // namespace

class TestHighlightMenus : public ToolkitTest
{
    Q_OBJECT
private slots:
    void setupGuideMenus();
    void categoryOrder_data();
    void categoryOrder();
    void componentNames_data();
    void componentNames();
    void sameTitleInTwoTypes();
    void emptyTitleMakesOnlyTheCategory();
    void menuWithoutOwnerKeepsItsItems();
    void nullMenuIsHarmless();
    void checkMarksFirstMatchingEntry();
    void checkLooksInEveryCategoryOfTheType();
    void neighbourEntry_data();
    void neighbourEntry();
    void singleEntryIsItsOwnNeighbour();
};

// The circles of the setup guide, in the order the window first paints them.
void TestHighlightMenus::setupGuideMenus()
{
    Window window;
    window.Build(htSettings, QStringLiteral("&Pull-Up Configuration"), QStringLiteral("PullUpConfiguration"), 1);
    window.Build(htOptions, QStringLiteral("&USB Connector"), QStringLiteral("USBConnector"), 2);
    // Three circles with one title: the first call creates the entry, the other two find it and
    // add nothing.
    for (int id : {3, 4, 5})
        window.Build(htOptions, QStringLiteral("&Digital Connector"), QStringLiteral("DigitalConnector"), id);
    window.Build(htOptions, QStringLiteral("&LED Light"), QStringLiteral("LEDLight"), 6);

    QCOMPARE(window.Bar(), QStringLiteral("&File,&Settings,&Options,&Help"));
    TMenuItem *settings = window.Category(QStringLiteral("&Settings"));
    TMenuItem *options = window.Category(QStringLiteral("&Options"));
    QCOMPARE(settings->Name(), QStringLiteral("Settings1"));
    QCOMPARE(options->Name(), QStringLiteral("Options1"));
    QCOMPARE(Window::Captions(settings), QStringLiteral("&Pull-Up Configuration"));
    QCOMPARE(Window::Names(settings), QStringLiteral("PullUpConfiguration1"));
    QCOMPARE(Window::Captions(options), QStringLiteral("&USB Connector,&Digital Connector,&LED Light"));
    QCOMPARE(Window::Names(options), QStringLiteral("USBConnector1,DigitalConnector1,LEDLight1"));
    // Categories and entries alike belong to the window that owns the menu, not to the menu.
    for (TMenuItem *item : {settings, options, options->Items(1)})
        QCOMPARE(item->Owner(), &window.form);
    // A category only opens its submenu, so it gets no handler of its own.
    QVERIFY(!settings->OnClick);

    // The linked Digital Connector circles share the first one's entry.
    options->Items(1)->Click();
    settings->Items(0)->Click();
    // The shared entry reports 3, the id of the first call, so the later calls did not replace its
    // handler.
    QCOMPARE(window.clicked, QList<int>({3, 1}));
}

// Whatever the order of creation, the categories end up as Settings, Calibration, Options, placed
// before Help or at the end of the bar when there is no Help.
void TestHighlightMenus::categoryOrder_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("types"); // S, C or O per circle, in order of painting
    QTest::addColumn<QString>("expected");

    // Calibration is made last here but still has to go between the two categories that already
    // stand on the bar.
    QTest::newRow("calibration joins the guide")
        << "&File,&Help" << "SOOOOC" << "&File,&Settings,&Calibration,&Options,&Help";
    QTest::newRow("options before settings") << "&File,&Help" << "OS" << "&File,&Settings,&Options,&Help";
    QTest::newRow("reverse order") << "&File,&Help" << "OCS" << "&File,&Settings,&Calibration,&Options,&Help";
    QTest::newRow("calibration last") << "&File,&Help" << "OSC" << "&File,&Settings,&Calibration,&Options,&Help";
    QTest::newRow("no help: at the end") << "&File" << "OCS" << "&File,&Settings,&Calibration,&Options";
    QTest::newRow("empty bar") << "" << "CSO" << "&Settings,&Calibration,&Options";
    QTest::newRow("items after help stay after")
        << "&File,&Help,&Window" << "OC" << "&File,&Calibration,&Options,&Help,&Window";
    // "&settings" is not taken for the category, so a second item with the exact caption is made.
    QTest::newRow("captions compare with case")
        << "&File,&settings,&Help" << "S" << "&File,&settings,&Settings,&Help";
}

void TestHighlightMenus::categoryOrder()
{
    QFETCH(QString, bar);
    QFETCH(QString, types);
    QFETCH(QString, expected);

    Window window(bar);
    // The number gives each circle its own title, so no two share an entry, while the name base is
    // the same for them all.
    for (qsizetype i = 0; i < types.size(); ++i)
        window.Build(TypeOf(types[i]), QStringLiteral("&Circle ") + QString::number(i), QStringLiteral("Circle"));
    QCOMPARE(window.Bar(), expected);
}

// A component name is its base plus the smallest number from 1 up that the window does not yet
// use, compared without regard to case. With Settings1 and Settings3 taken the category becomes
// Settings2; with pullup1 and PullUp2 taken the entry becomes PullUp3.
void TestHighlightMenus::componentNames_data()
{
    QTest::addColumn<QString>("taken"); // names the window owns beforehand
    QTest::addColumn<QString>("nameBase");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("entry");

    QTest::newRow("all free") << "" << "PullUp" << "Settings1" << "PullUp1";
    QTest::newRow("Settings1 taken") << "Settings1" << "PullUp" << "Settings2" << "PullUp1";
    QTest::newRow("taken in other case") << "SETTINGS1" << "PullUp" << "Settings2" << "PullUp1";
    QTest::newRow("smallest free number") << "Settings1,Settings3" << "PullUp" << "Settings2" << "PullUp1";
    QTest::newRow("entry name taken") << "pullup1,PullUp2" << "PullUp" << "Settings1" << "PullUp3";
    // The category is named before its entry, so it takes Settings1 and leaves Settings2 to the
    // entry.
    QTest::newRow("entry after its own category") << "" << "Settings" << "Settings1" << "Settings2";
    // An empty base falls back to "Entry", numbered by the same rule.
    QTest::newRow("no identifier in the title") << "Entry1" << "" << "Settings1" << "Entry2";
}

void TestHighlightMenus::componentNames()
{
    QFETCH(QString, taken);
    QFETCH(QString, nameBase);
    QFETCH(QString, category);
    QFETCH(QString, entry);

    Window window;
    // These components only occupy names. The form is their owner, and they must exist before
    // Build looks for a free number.
    for (const QString &name : taken.split(QLatin1Char(','), Qt::SkipEmptyParts))
        (new TComponent(&window.form))->SetName(name);
    window.Build(htSettings, QStringLiteral("&1-2"), nameBase);
    TMenuItem *made = window.Category(QStringLiteral("&Settings"));
    QCOMPARE(made->Name(), category);
    QCOMPARE(Window::Names(made), entry);
}

void TestHighlightMenus::sameTitleInTwoTypes()
{
    Window window;
    window.Build(htOptions, QStringLiteral("&Jumper"), QStringLiteral("Jumper"), 1);
    window.Build(htCalibration, QStringLiteral("&Jumper"), QStringLiteral("Jumper"), 2);
    window.Build(htOptions, QStringLiteral("&Jumper"), QStringLiteral("Jumper"), 3);

    TMenuItem *options = window.Category(QStringLiteral("&Options"));
    TMenuItem *calibration = window.Category(QStringLiteral("&Calibration"));
    // Titles are matched within one type, so the calibration call makes an entry of its own. Names
    // are unique across the whole window, which is why that one becomes Jumper2. The third call
    // finds the first entry again and changes nothing, so its id is never recorded.
    QCOMPARE(Window::Names(options), QStringLiteral("Jumper1"));
    QCOMPARE(Window::Names(calibration), QStringLiteral("Jumper2"));
    options->Items(0)->Click();
    calibration->Items(0)->Click();
    QCOMPARE(window.clicked, QList<int>({1, 2}));
}

void TestHighlightMenus::emptyTitleMakesOnlyTheCategory()
{
    Window window;
    window.Build(htCalibration, QString(), QStringLiteral("Unused"));
    // The second call must find the empty category again and not put another one on the bar.
    window.Build(htCalibration, QString(), QStringLiteral("Unused"));
    QCOMPARE(window.Bar(), QStringLiteral("&File,&Calibration,&Help"));
    TMenuItem *calibration = window.Category(QStringLiteral("&Calibration"));
    QCOMPARE(calibration->Count(), 0);
    // Without an entry the name base is not used, so no component of that name may turn up in the
    // window.
    QVERIFY(!window.form.FindComponent(QStringLiteral("Unused1")));

    window.Build(htCalibration, QStringLiteral("&Pass"), QStringLiteral("Pass"));
    QCOMPARE(window.Bar(), QStringLiteral("&File,&Calibration,&Help"));
    QCOMPARE(Window::Captions(calibration), QStringLiteral("&Pass"));
}

// A menu that no window owns frees what was made for it itself.
void TestHighlightMenus::menuWithoutOwnerKeepsItsItems()
{
    TMainMenu menu(nullptr);
    BuildMenuEntry(&menu, htOptions, QStringLiteral("&LED"), QStringLiteral("LED"), {});
    QCOMPARE(Window::Captions(menu.Items()), QStringLiteral("&Options"));
    TMenuItem *options = menu.Items()->Items(0);
    // With no window above it, the menu itself becomes the owner. Names are then numbered among
    // the menu's own components.
    QCOMPARE(options->Owner(), &menu);
    QCOMPARE(options->Items(0)->Owner(), &menu);
    QCOMPARE(options->Items(0)->Name(), QStringLiteral("LED1"));
}

void TestHighlightMenus::nullMenuIsHarmless()
{
    // The first two calls pass by simply returning; the last one has to answer with null.
    BuildMenuEntry(nullptr, htSettings, QStringLiteral("&A"), QStringLiteral("A"), {});
    CheckMenuEntry(nullptr, htSettings, QStringLiteral("&A"), true);
    QCOMPARE(NeighbourEntry(nullptr, htSettings, QStringLiteral("&A"), 1), nullptr);
}

void TestHighlightMenus::checkMarksFirstMatchingEntry()
{
    ThreeOptions window;
    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&B"), true);
    QCOMPARE(window.Marked(), QStringLiteral("&B"));
    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&C"), true);
    // Marks are independent: checking a second entry leaves the first one checked, unlike a radio
    // group.
    QCOMPARE(window.Marked(), QStringLiteral("&B,&C"));
    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&B"), false);
    QCOMPARE(window.Marked(), QStringLiteral("&C"));

    // Only the type's own category, and only an exact caption, count.
    CheckMenuEntry(window.menu, htSettings, QStringLiteral("&A"), true);
    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&Other"), true);
    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&a"), true);
    // None of the three calls above finds a match, so the marks are the same as before them.
    QCOMPARE(window.Marked(), QStringLiteral("&C"));
}

// A bar may carry a category caption twice; an entry in the second is found.
void TestHighlightMenus::checkLooksInEveryCategoryOfTheType()
{
    Window window(QStringLiteral("&Options,&Options"));
    TMenuItem *second = window.menu->Items()->Items(1);
    window.Build(htOptions, QStringLiteral("&First"), QStringLiteral("First"));
    // Added by hand, because Build puts new entries into the first category with the caption,
    // where &First already went.
    auto *entry = new TMenuItem(&window.form);
    entry->SetCaption(QStringLiteral("&Late"));
    second->Add(entry);

    CheckMenuEntry(window.menu, htOptions, QStringLiteral("&Late"), true);
    QVERIFY(entry->Checked());
    // The neighbour is sought within the category that holds the entry. &Late is alone in the
    // second one, so a step of 1 comes back to it and does not reach &First.
    QCOMPARE(NeighbourEntry(window.menu, htOptions, QStringLiteral("&Late"), 1), entry);
}

// Steps wrap around among the three entries: from &C at index 2, one step forward gives index 0,
// and from &A one step back gives index 2. A title not found in the options yields no neighbour.
void TestHighlightMenus::neighbourEntry_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected"); // empty: none

    QTest::newRow("next") << "&A" << 1 << "&B";
    QTest::newRow("next from the last wraps") << "&C" << 1 << "&A";
    QTest::newRow("previous") << "&C" << -1 << "&B";
    QTest::newRow("previous from the first wraps") << "&A" << -1 << "&C";
    QTest::newRow("title of another type") << "&Other" << 1 << "";
    QTest::newRow("missing title") << "&D" << 1 << "";
    QTest::newRow("empty title") << "" << -1 << "";
}

void TestHighlightMenus::neighbourEntry()
{
    QFETCH(QString, title);
    QFETCH(int, step);
    QFETCH(QString, expected);

    ThreeOptions window;
    const TMenuItem *target = NeighbourEntry(window.menu, htOptions, title, step);
    // A null result becomes an empty string, which matches the empty expectation in the table.
    QCOMPARE(target ? target->Caption() : QString(), expected);
}

void TestHighlightMenus::singleEntryIsItsOwnNeighbour()
{
    Window window;
    window.Build(htSettings, QStringLiteral("&Only"), QStringLiteral("Only"));
    TMenuItem *only = window.Category(QStringLiteral("&Settings"))->Items(0);
    // With one entry, a step in either direction wraps round to the entry itself, so the result is
    // that entry and not null.
    QCOMPARE(NeighbourEntry(window.menu, htSettings, QStringLiteral("&Only"), 1), only);
    QCOMPARE(NeighbourEntry(window.menu, htSettings, QStringLiteral("&Only"), -1), only);
}

TOOLKIT_TEST_MAIN(TestHighlightMenus)
#include "tst_highlightmenus.moc"

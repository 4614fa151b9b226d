// SPDX-License-Identifier: MIT
#include "application.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <stdexcept>

namespace {
// Checks that toolkit menu items and the Qt actions behind them stay in step. The tests build
// items through this helper, change them from the program's side, then read the QAction, or
// trigger the QAction and watch the item's handler run. An owner is given at construction, but an
// item gets its place in a menu only through Add or Insert, so the tests of clicks and check marks
// work on items that are in no menu. Captions are compared with their ampersands, as the actions
// keep them.
TMenuItem *Item(TComponent *owner, const char *caption)
{
    auto *item = new TMenuItem(owner);
    item->SetCaption(QString::fromLatin1(caption));
    return item;
}

QStringList Texts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << action->text();
    return texts;
}
} // namespace

class TestMenu : public ToolkitTest
{
    Q_OBJECT
private slots:
    void barShowsTopItemsAndSubmenus();
    // QtTest pairs this slot with insertAtIndex by name and calls it first to fill the table, so
    // the two must be renamed together.
    void insertAtIndex_data();
    void insertAtIndex();
    void choosingAnEntryRunsItsHandler();
    void checkMarkFollowsChecked();
    void choosingLeavesTheMarkToTheProgram_data();
    void choosingLeavesTheMarkToTheProgram();
    void errorInHandlerShowsBox();
    void freedItemLeavesItsMenu();
};

void TestMenu::barShowsTopItemsAndSubmenus()
{
    // Declared before the menu, so it is destroyed after it: the menu goes while the items' owner
    // still exists.
    TComponent owner;
    TMainMenu menu(&owner);
    TMenuItem *file = Item(&owner, "&File");
    TMenuItem *exit = Item(&owner, "&Exit");
    menu.Items()->Add(file);
    // Added when "&File" is already on the bar, so the test covers an entry arriving under an item
    // that is shown.
    file->Add(exit);
    QCOMPARE(Texts(menu.MenuBar()->actions()), QStringList{QStringLiteral("&File")});
    // A failed QVERIFY leaves the test here, so the next line never goes through a null menu.
    QVERIFY(file->Action()->menu());
    QCOMPARE(Texts(file->Action()->menu()->actions()), QStringList{QStringLiteral("&Exit")});
    QCOMPARE(exit->Parent(), file);
}

void TestMenu::insertAtIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("front") << 0 << QStringList{"New", "A", "B"};
    QTest::newRow("middle") << 1 << QStringList{"A", "New", "B"};
    // With A and B present, index 2 equals the count and is still valid: it appends.
    QTest::newRow("end") << 2 << QStringList{"A", "B", "New"};
}

void TestMenu::insertAtIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    TComponent owner;
    TMainMenu menu(&owner);
    menu.Items()->Add(Item(&owner, "A"));
    menu.Items()->Add(Item(&owner, "B"));
    TMenuItem *added = Item(&owner, "New");
    menu.Items()->Insert(index, added);
    QCOMPARE(Texts(menu.MenuBar()->actions()), expected);
    QCOMPARE(menu.Items()->IndexOf(added), index);
    // Three items are present by now in each row, so 5 lies beyond the append position 3 and must
    // throw instead of being clamped to the end.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, menu.Items()->Insert(5, Item(&owner, "Far")));
}

void TestMenu::choosingAnEntryRunsItsHandler()
{
    TComponent owner;
    TMenuItem *item = Item(&owner, "&Go");
    TComponent *sender = nullptr;
    item->Action()->trigger(); // unassigned: nothing happens
    item->OnClick = [&](TComponent *s) { sender = s; };
    item->Action()->trigger();
    // The handler gets the item itself as sender; the cast to TMenuItem in the next handler relies
    // on that.
    QCOMPARE(sender, item);
    // A handler may give its entry another handler while it runs; it runs
    // to its end with what it captured, and the next choice takes the new one.
    QStringList log;
    auto label = std::make_shared<QString>(QStringLiteral("first"));
    // The closure replaces the function it runs from and then reads its own captured label. Were
    // the stored function called in place, the assignment would destroy the label before it is
    // read. The inner closure refers to the test's own list, so it stays usable once the outer one
    // is gone.
    item->OnClick = [&log, label](TComponent *s) {
        static_cast<TMenuItem *>(s)->OnClick = [&log](TComponent *) { log << QStringLiteral("second"); };
        log << *label;
    };
    // Leaves the handler's capture as the only owner, so the text dies with the closure and this
    // variable cannot keep it alive.
    label.reset();
    item->Action()->trigger();
    // The first choice logs "first" and installs the new handler; this one logs "second".
    item->Action()->trigger();
    QCOMPARE(log, (QStringList{"first", "second"}));
}

void TestMenu::checkMarkFollowsChecked()
{
    TComponent owner;
    TMenuItem *item = Item(&owner, "&Pull-Up");
    QVERIFY(!item->Checked());
    item->SetChecked(true);
    QVERIFY(item->Action()->isChecked());
    item->SetChecked(false);
    QVERIFY(!item->Checked());
    // Unmarked again, it shows no empty box beside its never-marked siblings.
    QVERIFY(!item->Action()->isCheckable());
}

void TestMenu::choosingLeavesTheMarkToTheProgram_data()
{
    QTest::addColumn<QList<bool>>("marks"); // set by the program, in this order
    QTest::newRow("checked") << QList<bool>{true};
    QTest::newRow("checked, then cleared") << QList<bool>{true, false};
}

// Qt flips a checkable action by itself before it reports the trigger. The item has to hide that
// flip: in the "checked" row the handler must still see true, and both item and action must read
// true afterwards.
void TestMenu::choosingLeavesTheMarkToTheProgram()
{
    QFETCH(QList<bool>, marks);
    TComponent owner;
    TMenuItem *item = Item(&owner, "&Pull-Up");
    for (bool mark : marks)
        item->SetChecked(mark);
    // The last value set is the one that must survive, so a row needs at least one mark.
    const bool mark = marks.last();
    // Starts as the opposite of the expected mark, so a handler that never runs fails the
    // comparison.
    bool seen = !mark;
    item->OnClick = [&](TComponent *) { seen = item->Checked(); };
    item->Action()->trigger();
    QCOMPARE(seen, mark);
    QCOMPARE(item->Checked(), mark);
    QCOMPARE(item->Action()->isChecked(), mark);
}

void TestMenu::errorInHandlerShowsBox()
{
    // These are declared before the application and so outlive it. The name is a writable array
    // because argv takes char pointers, and the list ends in null as main's does.
    int argc = 1;
    char name[] = "program";
    char *argv[] = {name, nullptr};
    TApplication app(argc, argv);
    app.Title = QStringLiteral("Setup");
    ScriptedBoxes boxes;
    TMenuItem *item = Item(&app, "&Calibrate");
    int clicks = 0;
    item->OnClick = [&](TComponent *) {
        ++clicks;
        throw std::runtime_error("No card");
    };
    item->Action()->trigger(); // as a shortcut or an accessibility client would
    // Reached only if the first exception was caught inside trigger(). The second click shows that
    // the item still works after an error and that each error brings its own box.
    item->Action()->trigger();
    QCOMPARE(clicks, 2);
    QCOMPARE(boxes.asked.size(), 2);
    // The exception said "No card"; the box adds the full stop. Its caption is the application's
    // title.
    QCOMPARE(boxes.asked[0].text, QStringLiteral("No card."));
    QCOMPARE(boxes.asked[0].caption, QStringLiteral("Setup"));
}

void TestMenu::freedItemLeavesItsMenu()
{
    TComponent owner;
    TMainMenu menu(&owner);
    TMenuItem *help = Item(&owner, "&Help");
    menu.Items()->Add(help);
    // Deleted directly while both its owner and its menu are alive, so the item has to leave the
    // item list and the bar as it is destroyed. The checks ask only the menu, since the pointer is
    // dead from here on.
    delete help;
    QCOMPARE(menu.Items()->Count(), 0);
    QVERIFY(menu.MenuBar()->actions().isEmpty());
}

TOOLKIT_TEST_MAIN(TestMenu)
#include "tst_menu.moc"

// SPDX-License-Identifier: MIT
#include "radiobutton.h"

#include "button.h"
#include "checkbox.h"
#include "form.h"
#include "panel.h"
#include "testmain.h"
#include "toolkitaccessibility.h"
#include "toolkittest.h"

#include <QAccessible>

namespace {
// The pull-up choice: three radio buttons on one panel, a check box beside
// them and a radio button on another panel, on a shown window. Every OnClick
// is logged with the states of the three buttons at that moment.
struct PullChoice
{
    // The member initialisers have already created every control when this body runs, so the body
    // only places, names and wires them. It leaves up, check and elsewhere turned on and the log
    // empty, and the tests start from that state.
    PullChoice()
    {
        // Parented in the order of the keyboard focus chain.
        form.SetBounds(0, 0, 400, 300);
        before->SetParent(&form);
        before->SetBounds(8, 8, 73, 25);
        panel->SetParent(&form);
        panel->SetBounds(8, 40, 193, 137);
        int order = 0;
        // The order up, down, floating is the same one that States() uses, and it fixes both the
        // positions and the tab order of the three.
        for (auto [radio, name, caption] : {std::tuple{up, "PullUpRadio", "Pulled Up"},
                                            std::tuple{down, "PullDownRadio", "Pulled Down"},
                                            std::tuple{floating, "PullNoRadio", "Floating"}}) {
            radio->SetName(QString::fromLatin1(name));
            radio->SetCaption(QString::fromLatin1(caption));
            radio->SetParent(panel);
            // The tops come out at 72, 88 and 104, because order is still the button's own index
            // here and is raised in the next statement.
            radio->SetBounds(56, 72 + 16 * order, 121, 17);
            radio->SetTabOrder(order++);
            // The handler captures this, so the fixture has to stay at its address and outlive any
            // click on its buttons.
            radio->OnClick = [this](TComponent *sender) { log << Entry(sender); };
        }
        check->SetParent(panel);
        check->SetBounds(56, 8, 121, 17);
        check->SetChecked(true);
        other->SetParent(&form);
        other->SetBounds(210, 40, 150, 40);
        after->SetParent(&form);
        after->SetBounds(8, 200, 73, 25);
        elsewhere->SetParent(other);
        elsewhere->SetBounds(8, 8, 121, 17);
        elsewhere->OnClick = [this](TComponent *sender) { log << Entry(sender); };
        elsewhere->SetChecked(true);
        // Turned on after the handlers are in place, so this selection is logged like any other.
        up->SetChecked(true);
        // Drops what the selections above have logged, so that a test sees just the clicks it
        // causes itself.
        log.clear();
    }

    // "PullDownRadio .x." : the sender, then which of up, down, floating are on.
    QString Entry(TComponent *sender) const { return sender->Name() + QLatin1Char(' ') + States(); }
    // Reads Checked() of each button from left to right: with just the first one on, the result is
    // "x..".
    QString States() const
    {
        QString states;
        for (const TRadioButton *radio : {up, down, floating})
            states += radio->Checked() ? QLatin1Char('x') : QLatin1Char('.');
        return states;
    }
    // Looks the button up by the name given in the constructor, so test rows have to use exactly
    // those names. The cast yields null if the component found is not a radio button.
    TRadioButton *Named(const QString &name) const { return dynamic_cast<TRadioButton *>(form.FindComponent(name)); }

    // Has to stay the first member: members are initialised in the order of declaration, and the
    // initialisers below pass the form's address. The fixture deletes none of the controls itself.
    TForm form{nullptr};
    TButton *before = new TButton(&form);
    TPanel *panel = new TPanel(&form);
    TRadioButton *up = new TRadioButton(&form);
    TRadioButton *down = new TRadioButton(&form);
    TRadioButton *floating = new TRadioButton(&form);
    TCheckBox *check = new TCheckBox(&form);
    TPanel *other = new TPanel(&form);
    TRadioButton *elsewhere = new TRadioButton(&form);
    TButton *after = new TButton(&form);
    QStringList log;
};
} // namespace

// Qt Test runs each private slot as a test, except that initTestCase() runs once before the others
// and a slot ending in _data supplies the rows for the slot it is named after. Each test function
// builds its own PullChoice, so no selection or log entry carries over from one row to the next.
class TestRadioButton : public ToolkitTest
{
    Q_OBJECT
private slots:
    // Comes before any test asks for an accessible interface, as readerSeesARadioButton() and the
    // reader rows of clicksFireOnlyWhenTurnedOn() do.
    void initTestCase() { InstallToolkitAccessibility(); }
    void onlyOneOfTheSiblingsIsOn();
    void clicksFireOnlyWhenTurnedOn_data();
    void clicksFireOnlyWhenTurnedOn();
    void selectingFromAHandlerRunsNested();
    void handlerThatSelectsASibling();
    void tabReachesTheSelectedOneArrowsMove();
    void readerSeesARadioButton_data();
    void readerSeesARadioButton();
};

void TestRadioButton::readerSeesARadioButton_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Floating" << "Floating";
    // A single ampersand marks the accelerator key and is not part of the name that is read out.
    QTest::newRow("accelerator") << "Pulled &Up" << "Pulled Up";
    // A doubled ampersand stands for one literal ampersand, which has to survive in the name.
    QTest::newRow("ampersand") << "+5V && GND" << "+5V & GND";
}

void TestRadioButton::readerSeesARadioButton()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    PullChoice choice;
    choice.floating->SetCaption(caption);
    // The constructor has turned up on and left floating off, so the loop covers both values of
    // the checked state.
    for (TRadioButton *radio : {choice.up, choice.floating}) {
        // Qt keeps the interface in its own cache, so the test does not delete it.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(radio);
        QCOMPARE(face->role(), QAccessible::RadioButton);
        QVERIFY(face->state().checkable);
        QCOMPARE(face->state().checked, radio == choice.up);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(choice.floating)->text(QAccessible::Name), name);
}

void TestRadioButton::onlyOneOfTheSiblingsIsOn()
{
    PullChoice choice;
    QCOMPARE(choice.States(), QStringLiteral("x.."));
    // Nothing turns up off explicitly: selecting floating has to do that by itself.
    choice.floating->SetChecked(true);
    QCOMPARE(choice.States(), QStringLiteral("..x"));
    // Other parents' radio buttons and other kinds of control stay as they were.
    QVERIFY(choice.elsewhere->Checked());
    QVERIFY(choice.check->Checked());
    choice.elsewhere->SetChecked(false);
    QCOMPARE(choice.States(), QStringLiteral("..x"));
    // Turning the selected button off selects no other in its place, so the group may be left with
    // none on.
    choice.floating->SetChecked(false);
    QCOMPARE(choice.States(), QStringLiteral("..."));
}

// Each row starts from "x.." and gives an action, the button it acts on, the whole log expected
// and the final states. The states inside a log entry are those during the handler: " .x." after
// the name shows that the sibling was already off when OnClick ran.
void TestRadioButton::clicksFireOnlyWhenTurnedOn_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("states");

    const QString up = QStringLiteral("PullUpRadio");
    const QString down = QStringLiteral("PullDownRadio");
    const QString no = QStringLiteral("PullNoRadio");
    QTest::newRow("set an unchecked one") << "set" << down << QStringList{down + " .x."} << ".x.";
    QTest::newRow("set the checked one again") << "set" << up << QStringList{} << "x..";
    // Turning a button off changes the states but logs nothing, since OnClick belongs to turning
    // on.
    QTest::newRow("turn the checked one off") << "unset" << up << QStringList{} << "...";
    QTest::newRow("turn an unchecked one off") << "unset" << down << QStringList{} << "x..";
    QTest::newRow("click an unchecked one") << "click" << no << QStringList{no + " ..x"} << "..x";
    QTest::newRow("click the checked one") << "click" << up << QStringList{} << "x..";
    QTest::newRow("mouse on an unchecked one") << "mouse" << down << QStringList{down + " .x."} << ".x.";
    QTest::newRow("mouse on the checked one") << "mouse" << up << QStringList{} << "x..";
    QTest::newRow("space on the checked one") << "space" << up << QStringList{} << "x..";
    // Qt's own ways in, which a screen reader may reach, take the same steps.
    QTest::newRow("Qt's toggle() on an unchecked one") << "toggle()" << no << QStringList{no + " ..x"} << "..x";
    // Here toggle() does turn the selected button off, still without a click. The reader's toggle
    // action further down leaves it on.
    QTest::newRow("Qt's toggle() on the checked one") << "toggle()" << up << QStringList{} << "...";
    QTest::newRow("Qt's setChecked()") << "setChecked()" << down << QStringList{down + " .x."} << ".x.";
    QTest::newRow("reader's toggle on an unchecked one") << "toggle action" << no << QStringList{no + " ..x"} << "..x";
    QTest::newRow("reader's toggle on the checked one") << "toggle action" << up << QStringList{} << "x..";
    QTest::newRow("reader's press") << "press action" << down << QStringList{down + " .x."} << ".x.";
}

void TestRadioButton::clicksFireOnlyWhenTurnedOn()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(QStringList, log);
    QFETCH(QString, states);
    PullChoice choice;
    choice.form.Show();
    // Mouse and key events are sent to a window that is really up, and keyboard focus needs it to
    // be active.
    QVERIFY(QTest::qWaitForWindowActive(&choice.form));
    TRadioButton *radio = choice.Named(target);

    if (action == "set") {
        radio->SetChecked(true);
    } else if (action == "unset") {
        radio->SetChecked(false);
    } else if (action == "click") {
        radio->click();
    } else if (action == "toggle()") {
        radio->toggle();
    } else if (action == "setChecked()") {
        radio->setChecked(true);
    } else if (action.endsWith(QLatin1String(" action"))) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(radio);
        face->actionInterface()->doAction(action == "press action" ? QAccessibleActionInterface::pressAction()
                                                                   : QAccessibleActionInterface::toggleAction());
    } else if (action == "mouse") {
        // On the round indicator: the middle of a wide button is no target.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    } else {
        // Among the rows, "space" is the one action that has no branch of its own above.
        radio->setFocus();
        QTest::keyClick(radio, Qt::Key_Space);
    }
    // Compares the whole list, so a second click for the same change would fail as well as a
    // missing one.
    QCOMPARE(choice.log, log);
    QCOMPARE(choice.States(), states);
}

void TestRadioButton::selectingFromAHandlerRunsNested()
{
    // Like a jumper whose handler selects the matching radio button: that
    // button's OnClick runs inside the handler, with its siblings already off.
    PullChoice choice;
    // The handler reads this flag at the moment it runs. If OnClick were put off until after
    // SetChecked() had returned, the flag would be false again and the entry would lack " nested".
    bool inJumperClick = false;
    // Replaces the handler set by the fixture, so the click leaves one entry and not two.
    choice.down->OnClick = [&](TComponent *sender) {
        choice.log << choice.Entry(sender) + (inJumperClick ? " nested" : "");
    };
    inJumperClick = true;
    choice.down->SetChecked(true);
    inJumperClick = false;
    QCOMPARE(choice.log, QStringList{"PullDownRadio .x. nested"});
}

void TestRadioButton::handlerThatSelectsASibling()
{
    PullChoice choice;
    // "Floating" is not allowed here: its handler falls back to "Pulled Up".
    choice.floating->OnClick = [&](TComponent *sender) {
        // Logged before the fallback, while floating is still on; after the next line the entry
        // would read "x..".
        choice.log << choice.Entry(sender);
        choice.up->SetChecked(true);
    };
    // The click turns floating on and logs "..x". Its handler then selects up, whose own handler
    // logs "x.." before the first one returns.
    choice.floating->click();
    QCOMPARE(choice.log, (QStringList{"PullNoRadio ..x", "PullUpRadio x.."}));
    QCOMPARE(choice.States(), QStringLiteral("x.."));
    QVERIFY(choice.up->isChecked() && !choice.floating->isChecked()); // what is drawn agrees
}

void TestRadioButton::tabReachesTheSelectedOneArrowsMove()
{
    PullChoice choice;
    // The middle button is selected, so that Tab landing on it cannot be mistaken for Tab simply
    // taking the first one.
    choice.down->SetChecked(true);
    choice.log.clear();
    choice.form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&choice.form));
    choice.before->setFocus();

    QTest::keyClick(choice.before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), choice.down);
    // An arrow key moves the focus and the selection together, which the log checked below
    // confirms with one click per key.
    QTest::keyClick(choice.down, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), choice.floating);
    QTest::keyClick(choice.floating, Qt::Key_Right); // past the last: back to the first
    QCOMPARE(QApplication::focusWidget(), choice.up);
    // The same wrap in the other direction: Up on the first button leads to the last.
    QTest::keyClick(choice.up, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), choice.floating);
    QCOMPARE(choice.log, (QStringList{"PullNoRadio ..x", "PullUpRadio x..", "PullNoRadio ..x"}));

    QTest::keyClick(choice.floating, Qt::Key_Tab); // the unselected ones are no Tab stops
    // The check box lies above the radio buttons but was parented after them, and the focus chain
    // follows the parenting.
    QCOMPARE(QApplication::focusWidget(), choice.check);
}

TOOLKIT_TEST_MAIN(TestRadioButton)
#include "tst_radiobutton.moc"

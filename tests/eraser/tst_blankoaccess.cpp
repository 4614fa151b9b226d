// SPDX-License-Identifier: MIT
// blanko as a screen reader reads it, through Qt's accessibility interfaces.
#include "accessibletree.h"
#include "blankofixture.h"
#include "testmain.h"
#include "toolkittest.h"

#include "button.h"
#include "radiogroup.h"

#include <QAccessible>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBlock>

// The test functions build a Blanko of their own, so a choice or focus from one does not reach the
// next. Role and name of a single widget are read without showing the window; the focus tests need
// it shown and active.
class TestBlankoAccess : public ToolkitTest
{
    Q_OBJECT
private slots:
    void windowIsAFrameNamedByItsCaption();
    void memosAreNamedByWhatTheyHold_data();
    void memosAreNamedByWhatTheyHold();
    void nothingIsUnnamed();
    void tabReachesTheSetDacChoice_data();
    void tabReachesTheSetDacChoice();
    void verdictTakesTheFocus();
};

void TestBlankoAccess::windowIsAFrameNamedByItsCaption()
{
    Blanko blanko("");
    // Qt owns this interface and keeps it with the widget, so it is not deleted here.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(blanko.form);
    QCOMPARE(window->role(), QAccessible::Window);
    // The stand-in library says that it simulates, and the caption says so too.
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Blanko (simulated)"));
}

void TestBlankoAccess::memosAreNamedByWhatTheyHold_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("name");
    QTest::newRow("device") << false << "Device information and log";
    QTest::newRow("debug") << true << "Debug: data written";
}

void TestBlankoAccess::memosAreNamedByWhatTheyHold()
{
    QFETCH(bool, debug);
    QFETCH(QString, name);
    Blanko blanko("", true);
    TMemo *memo = debug ? blanko.form->memoDebug : blanko.form->DeviceMemo;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(memo);
    QCOMPARE(face->role(), QAccessible::EditableText);
    QCOMPARE(face->text(QAccessible::Name), name);
    // Without a text interface a reader would get the memo's name but could not go through its
    // lines.
    QVERIFY(face->textInterface());
}

void TestBlankoAccess::nothingIsUnnamed()
{
    Blanko blanko("", true);
    blanko.form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(blanko.form));
    const QStringList unnamed = UnnamedUnder(blanko.form);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestBlankoAccess::tabReachesTheSetDacChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("Unchanged") << 0;
    QTest::newRow("Quick Erase") << 1;
    QTest::newRow("Slow Uncalibrate, the default") << 2;
}

void TestBlankoAccess::tabReachesTheSetDacChoice()
{
    QFETCH(int, choice);
    Blanko blanko("");
    TForm1 *form = blanko.form;
    form->CalRadios->SetItemIndex(choice);
    form->Show();
    form->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the keys
    // wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(form));
    const QString set = form->CalRadios->Items().at(choice);
    // Gives an empty text when the focus is on something other than a radio button, so a wrong tab
    // stop fails the comparison instead of dereferencing null.
    const auto focused = [] {
        const auto *radio = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        return radio ? radio->text() : QString();
    };
    // From Erase, which comes before the choices.
    form->butErase->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->butErase, Qt::Key_Tab);
    QCOMPARE(focused(), set);
    // The arrows choose; Tab then comes back to the new choice.
    const int other = choice == 0 ? 1 : choice - 1;
    // One step inside the list, without wrapping: choice 0 goes down to 1, 1 goes up to 0, and 2
    // goes up to 1.
    QTest::keyClick(QApplication::focusWidget(), choice == 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(form->CalRadios->ItemIndex(), other);
    // The group is a single tab stop, so one step back from any choice must leave it for the Erase
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->butErase));
    QTest::keyClick(form->butErase, Qt::Key_Tab);
    QCOMPARE(focused(), form->CalRadios->Items().at(other));
}

void TestBlankoAccess::verdictTakesTheFocus()
{
    // Only while a reader listens, which an update handler stands in for;
    // the offscreen platform has no accessibility at all.
    QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    QAccessible::setActive(true);
    // Runs after a skip or a failed comparison too, so the handler does not outlive this test.
    const auto restore = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    if (!QAccessible::isActive())
        QSKIP("the platform has no accessibility");
    Blanko blanko("");
    TForm1 *form = blanko.form;
    form->CalRadios->SetItemIndex(1);
    form->Show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->butErase->setFocus(Qt::TabFocusReason);
    form->butErase->click();
    // The focus may move after click() has returned, so this polls while events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->DeviceMemo));
    // The caret must stand in the verdict's own line, since that is the line a reader speaks when
    // the memo gets the focus.
    QCOMPARE(form->DeviceMemo->textCursor().block().text(), QStringLiteral("Done."));
}

TOOLKIT_TEST_MAIN(TestBlankoAccess)
#include "tst_blankoaccess.moc"

// SPDX-License-Identifier: MIT
// blanko as a screen reader reads it, through Qt's accessibility interfaces.
#include "accessibletree.h"
#include "blankofixture.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAccessible>

class TestBlankoAccess : public ToolkitTest
{
    Q_OBJECT
private slots:
    void windowIsAFrameNamedByItsCaption();
    void memosAreNamedByWhatTheyHold_data();
    void memosAreNamedByWhatTheyHold();
    void nothingIsUnnamed();
};

void TestBlankoAccess::windowIsAFrameNamedByItsCaption()
{
    Blanko blanko("");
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

TOOLKIT_TEST_MAIN(TestBlankoAccess)
#include "tst_blankoaccess.moc"

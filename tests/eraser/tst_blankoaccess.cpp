// SPDX-License-Identifier: MIT
// blanko as a screen reader reads it, through Qt's accessibility interfaces.
#include "blankofixture.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAccessible>

namespace {
// Every object under the interface, depth first, as "role name".
void Walk(QAccessibleInterface *face, QList<QAccessibleInterface *> &all)
{
    all << face;
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface *child = face->child(i))
            Walk(child, all);
}

QString Describe(QAccessibleInterface *face)
{
    return QString::number(int(face->role()), 16) + QLatin1Char(' ') + face->object()->objectName() + QStringLiteral(" \"")
           + face->text(QAccessible::Name) + QLatin1Char('"');
}
} // namespace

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
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Blanko"));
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
    QList<QAccessibleInterface *> all;
    Walk(QAccessible::queryAccessibleInterface(blanko.form), all);
    QStringList unnamed;
    for (QAccessibleInterface *face : all) {
        // Panels only group controls, as boxes do in GNOME programs; a
        // screen reader passes over them. Scroll bars are read by their value.
        const QAccessible::Role role = face->role();
        if (role == QAccessible::Client || role == QAccessible::Separator || role == QAccessible::ScrollBar)
            continue;
        if (face->text(QAccessible::Name).isEmpty())
            unnamed << Describe(face);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QVERIFY(all.size() > 10);
}

TOOLKIT_TEST_MAIN(TestBlankoAccess)
#include "tst_blankoaccess.moc"

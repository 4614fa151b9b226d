// SPDX-License-Identifier: MIT
#include "memo.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <stdexcept>

namespace {
// One of the program's line operations, applied to a memo.
using TLineEdit = void (*)(TMemoLines &lines);
} // namespace

// Lets the function pointer be a test data column. The macro specialises a Qt template and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TLineEdit)

class TestMemo : public ToolkitTest
{
    Q_OBJECT
private slots:
    void linesAreWholeLines();
    void assignedTextHoldsTheLinesOnly_data();
    void assignedTextHoldsTheLinesOnly();
    void insertAndReplaceWholeLines();
    void addAfterTypedTextStartsANewLine();
    void wrappedLineCountsOnce();
    void outOfRangeIsRefused();
    void wrapsUnlessWordWrapIsOff_data();
    void wrapsUnlessWordWrapIsOff();
    void readOnlyStillReadsAndSelects();
    void programLinesCannotBeUndone_data();
    void programLinesCannotBeUndone();
    void tabMovesTheFocusOut_data();
    void tabMovesTheFocusOut();
};

void TestMemo::linesAreWholeLines()
{
    TMemo memo(nullptr);
    // Qt's text document holds one block even when empty, so the count can't simply be the number
    // of blocks.
    QCOMPARE(memo.Lines().Count(), 0);
    memo.Lines().Assign({"first", "", "third", ""});
    QCOMPARE(memo.Lines().Count(), 4); // a final empty line is a line; the last break is not
    QCOMPARE(memo.Lines().ToList(), (QStringList{"first", "", "third", ""}));
    // Must become a fifth line, at index 4, and not fill the empty line that ends the text.
    memo.Lines().Add(QStringLiteral("log"));
    QCOMPARE(memo.Lines().Strings(4), QStringLiteral("log"));
    memo.Lines().Clear();
    QCOMPARE(memo.Lines().Count(), 0);
}

// A break follows the last line only if that line is empty. This tells {"a", ""} from {"a"}, and
// one empty line from no lines at all.
void TestMemo::assignedTextHoldsTheLinesOnly_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"explanation"} << "explanation";
    QTest::newRow("two") << QStringList{"a", "b"} << "a\nb";
    QTest::newRow("empty last line") << QStringList{"a", ""} << "a\n\n";
    QTest::newRow("one empty line") << QStringList{""} << "\n";
}

void TestMemo::assignedTextHoldsTheLinesOnly()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    TMemo memo(nullptr);
    memo.Lines().Assign(lines);
    // The text a screen reader reads: no break after the last line.
    QCOMPARE(memo.toPlainText(), text);
    QCOMPARE(memo.Lines().ToList(), lines);
    // With no break stored after the last line, Add has to supply one itself, and still keep a
    // final empty line as a line of its own.
    memo.Lines().Add(QStringLiteral("log"));
    QCOMPARE(memo.Lines().ToList(), lines + QStringList{"log"});
}

void TestMemo::insertAndReplaceWholeLines()
{
    TMemo memo(nullptr);
    memo.Lines().Assign({"a", "b"});
    memo.Lines().Insert(0, QStringLiteral("top"));
    // The memo has three lines by now, so index 3 equals the count, which Insert accepts as
    // appending.
    memo.Lines().Insert(3, QStringLiteral("end"));
    memo.Lines().Set(2, QStringLiteral("B"));
    QCOMPARE(memo.Lines().ToList(), (QStringList{"top", "a", "B", "end"}));
    // The caret stands at 7, behind the replaced line, and not at the end of the text, where the
    // earlier insertion went.
    QCOMPARE(memo.textCursor().position(), QStringLiteral("top\na\nB").size()); // caret after the change
}

void TestMemo::addAfterTypedTextStartsANewLine()
{
    TMemo memo(nullptr);
    // Sets the text without going through Lines(), so it ends without a break, like text the user
    // typed.
    memo.setPlainText(QStringLiteral("typed"));
    memo.Lines().Add(QStringLiteral("added"));
    QCOMPARE(memo.Lines().ToList(), (QStringList{"typed", "added"}));
}

void TestMemo::wrappedLineCountsOnce()
{
    TMemo memo(nullptr);
    memo.resize(120, 200);
    // 1500 characters in a memo 120 pixels wide take many rows on screen but remain one line, so
    // the next one has index 1.
    memo.Lines().Add(QStringLiteral("00 ").repeated(500));
    memo.Lines().Add(QStringLiteral("next"));
    QCOMPARE(memo.Lines().Count(), 2);
    QCOMPARE(memo.Lines().Strings(1), QStringLiteral("next"));
}

// With one line, reading index 1 is already out of range, while Insert would still take 1 as the
// end; hence the larger index there. The refused calls must leave the lines as they were.
void TestMemo::outOfRangeIsRefused()
{
    TMemo memo(nullptr);
    memo.Lines().Add(QStringLiteral("only"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, memo.Lines().Strings(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, memo.Lines().Set(-1, QString()));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, memo.Lines().Insert(3, QString()));
    QCOMPARE(memo.Lines().ToList(), QStringList{"only"});
}

void TestMemo::wrapsUnlessWordWrapIsOff_data()
{
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("default") << true << true;
    QTest::newRow("off") << false << false;
}

void TestMemo::wrapsUnlessWordWrapIsOff()
{
    QFETCH(bool, wordWrap);
    QFETCH(bool, wraps);
    TMemo memo(nullptr);
    QVERIFY(memo.WordWrap());
    memo.SetWordWrap(wordWrap);
    memo.SetBounds(0, 0, 181, 58);
    memo.SetScrollBars(TScrollStyle::ssVertical);
    memo.show();
    memo.Lines().Add(QStringLiteral("The USB connector on this board is a USB type B socket."));
    QCOMPARE(memo.WordWrap(), wordWrap);
    QCOMPARE(memo.Lines().Count(), 1);
    // Counts the rows that the layout made from the single line: more than one if it was wrapped,
    // exactly one if not.
    QCOMPARE(memo.document()->firstBlock().layout()->lineCount() > 1, wraps);
    // Without wrapping the text scrolls sideways, scroll bar or not.
    QCOMPARE(memo.horizontalScrollBar()->maximum() > 0, !wraps);
}

void TestMemo::readOnlyStillReadsAndSelects()
{
    TMemo memo(nullptr);
    memo.SetReadOnly(true);
    QVERIFY(memo.ReadOnly());
    // Read-only holds back the user's keys, not the program's changes.
    memo.Lines().Assign({"first", "second"});
    memo.show();
    memo.setFocus();
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&memo, QStringLiteral("typed"));
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QCOMPARE(memo.Lines().ToList(), (QStringList{"first", "second"}));
    // The caret is still at the start, since the keys before had no effect, so this selects the
    // whole first line.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo.textCursor().selectedText(), QStringLiteral("first"));

    memo.SetReadOnly(false);
    // The selection is still there, so the typed text replaces "first" instead of being added to
    // it.
    QTest::keyClicks(&memo, QStringLiteral("1st"));
    QCOMPARE(memo.Lines().Strings(0), QStringLiteral("1st"));
}

void TestMemo::programLinesCannotBeUndone_data()
{
    QTest::addColumn<TLineEdit>("edit");
    QTest::addColumn<QStringList>("lines");
    // Each row starts from the lines "first typed" and "second". A lambda without captures
    // converts to the plain function pointer that the column holds.
    QTest::newRow("add") << TLineEdit([](TMemoLines &l) { l.Add(QStringLiteral("Done.")); })
                         << QStringList{"first typed", "second", "Done."};
    QTest::newRow("insert at the top") << TLineEdit([](TMemoLines &l) { l.Insert(0, QStringLiteral("Found")); })
                                       << QStringList{"Found", "first typed", "second"};
    QTest::newRow("insert at the end") << TLineEdit([](TMemoLines &l) { l.Insert(2, QStringLiteral("end")); })
                                       << QStringList{"first typed", "second", "end"};
    QTest::newRow("replace the typed line") << TLineEdit([](TMemoLines &l) { l.Set(0, QStringLiteral("SN: none")); })
                                            << QStringList{"SN: none", "second"};
    QTest::newRow("replace another line") << TLineEdit([](TMemoLines &l) { l.Set(1, QStringLiteral("Mode: C0")); })
                                          << QStringList{"first typed", "Mode: C0"};
    QTest::newRow("clear") << TLineEdit([](TMemoLines &l) { l.Clear(); }) << QStringList{};
    QTest::newRow("assign") << TLineEdit([](TMemoLines &l) { l.Assign({"a", "b"}); }) << QStringList{"a", "b"};
}

// What the user typed before the program's line ends its undo history with
// it; what the user types after it can be undone again.
void TestMemo::programLinesCannotBeUndone()
{
    QFETCH(TLineEdit, edit);
    QFETCH(QStringList, lines);
    TMemo memo(nullptr);
    memo.Lines().Assign({"first", "second"});
    memo.show();
    memo.setFocus();
    memo.moveCursor(QTextCursor::Start);
    memo.moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(&memo, QStringLiteral(" typed"));
    // Makes sure there is something to undo; otherwise the checks after the program's edit would
    // pass without proving anything.
    QVERIFY(memo.document()->isUndoAvailable());

    edit(memo.Lines());
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    // A second undo, because the first might take back only the program's line and leave the
    // user's typing to the next.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.Lines().ToList(), lines);
    QVERIFY(!memo.document()->isUndoAvailable());

    memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&memo, QStringLiteral("more "));
    // Typing at the start adds to the first line and leaves the count alone, except after an edit
    // that emptied the memo: there 0 lines become 1.
    QCOMPARE(memo.Lines().Count(), std::max<int>(lines.size(), 1));
    // One undo takes back the whole run of typed characters and must stop at the program's lines.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.Lines().ToList(), lines);
}

void TestMemo::tabMovesTheFocusOut_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier) << false;
}

void TestMemo::tabMovesTheFocusOut()
{
    QFETCH(int, modifiers);
    QFETCH(bool, forward);
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *memo = new TMemo(nullptr);
    memo->setParent(&window);
    auto *after = new QLineEdit(&window);
    // The order is spelled out so that the expected neighbours don't depend on how the memo was
    // given its parent.
    QWidget::setTabOrder(before, memo);
    QWidget::setTabOrder(memo, after);
    memo->Lines().Assign({"explanation"});
    window.show();
    // Without an active window there would be no focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), forward ? static_cast<QWidget *>(after) : before);
    QCOMPARE(memo->Lines().ToList(), QStringList{"explanation"}); // no tab typed
}

TOOLKIT_TEST_MAIN(TestMemo)
#include "tst_memo.moc"

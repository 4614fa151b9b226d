// SPDX-License-Identifier: MIT
#include "messagebox.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace {
using Answers = QList<int>;

// Converts to the type of the "buttons" column, since QTEST compares values of one type; the order
// of the buttons is kept and so is compared too.
QList<int> ToList(const std::vector<int> &values)
{
    return QList<int>(values.begin(), values.end());
}

// The ways a test ends a shown box. Only Press uses the row's "press" button.
enum class Act { Press, Enter, Escape, Close };
} // namespace

// Tests message boxes in three steps. MessageBoxLook turns a flag word into buttons, answers and
// icon without showing anything, so a plain table covers it. MessageBox is then called with a
// scripted answerer in place of a window, and last with a real QMessageBox that a timer operates
// from inside its modal loop.
class TestMessageBox : public ToolkitTest
{
    Q_OBJECT
private slots:
    void lookFollowsFlags_data();
    void lookFollowsFlags();
    void answererGetsWholeFlagWord();
    void shownBoxAnswers_data();
    void shownBoxAnswers();
};

void TestMessageBox::lookFollowsFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<Answers>("buttons");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("escapeAnswer");
    // Held as int, so the expected icon and the cast result in lookFollowsFlags have the same
    // type.
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("topmost");
    QTest::addColumn<bool>("foreground");
    const int none = QMessageBox::NoIcon;
    QTest::newRow("plain OK") << 0 << Answers{IDOK} << IDOK << IDOK << none << false << false;
    QTest::newRow("OK, exclamation, topmost, foreground (0x50030)")
        << 0x50030 << Answers{IDOK} << IDOK << IDOK << int(QMessageBox::Warning) << true << true;
    // This word is the previous one plus 0x105: the 5 selects Retry/Cancel in place of OK, and the
    // 0x100 moves the default to the second button, Cancel. Icon, topmost and foreground stay as
    // they were.
    QTest::newRow("Retry/Cancel, Cancel default (0x50135)")
        << 0x50135 << Answers{IDRETRY, IDCANCEL} << IDCANCEL << IDCANCEL << int(QMessageBox::Warning) << true
        << true;
    // Default and escape answers are separate: here Enter would give IDRETRY, while Esc gives
    // IDCANCEL.
    QTest::newRow("Retry/Cancel, first default") << MB_RETRYCANCEL << Answers{IDRETRY, IDCANCEL} << IDRETRY
                                                 << IDCANCEL << none << false << false;
    QTest::newRow("OK/Cancel, asterisk") << (MB_OKCANCEL | MB_ICONASTERISK) << Answers{IDOK, IDCANCEL} << IDOK
                                         << IDCANCEL << int(QMessageBox::Information) << false << false;
    // There is no Cancel button in this set, so escape falls to No.
    QTest::newRow("Yes/No, question") << (MB_YESNO | MB_ICONQUESTION) << Answers{IDYES, IDNO} << IDYES << IDNO
                                      << int(QMessageBox::Question) << false << false;
    QTest::newRow("Yes/No/Cancel, third default") << (MB_YESNOCANCEL | MB_DEFBUTTON3)
                                                  << Answers{IDYES, IDNO, IDCANCEL} << IDCANCEL << IDCANCEL << none
                                                  << false << false;
    // Again a set without Cancel; escape gives Abort, which is also the first button and the
    // default.
    QTest::newRow("Abort/Retry/Ignore, hand") << (MB_ABORTRETRYIGNORE | MB_ICONHAND)
                                              << Answers{IDABORT, IDRETRY, IDIGNORE} << IDABORT << IDABORT
                                              << int(QMessageBox::Critical) << false << false;
    // The third button is asked for but there are only two, so the default goes back to the first,
    // IDOK, and not to the nearest one, IDCANCEL.
    QTest::newRow("default beyond the last button") << (MB_OKCANCEL | MB_DEFBUTTON3) << Answers{IDOK, IDCANCEL}
                                                    << IDOK << IDCANCEL << none << false << false;
    // An unknown value must still give a box that can be answered, so it falls back to the single
    // OK button.
    QTest::newRow("unknown button set shows OK") << 0xF << Answers{IDOK} << IDOK << IDOK << none << false << false;
    QTest::newRow("unknown icon shows none") << 0x70 << Answers{IDOK} << IDOK << IDOK << none << false << false;
}

void TestMessageBox::lookFollowsFlags()
{
    QFETCH(int, flags);
    const TMessageBoxLook look = MessageBoxLook(flags);
    QTEST(ToList(look.buttons), "buttons");
    QTEST(look.defaultAnswer, "defaultAnswer");
    QTEST(look.escapeAnswer, "escapeAnswer");
    QTEST(int(look.icon), "icon");
    QTEST(look.topmost, "topmost");
    QTEST(look.setForeground, "foreground");
}

void TestMessageBox::answererGetsWholeFlagWord()
{
    ScriptedBoxes boxes;
    // Retry is not the default of 0x50135, which is Cancel, so getting IDRETRY back proves that
    // the scripted answer was used.
    boxes.answers = {IDRETRY};
    QCOMPARE(MessageBox(QStringLiteral("Total failure."), QStringLiteral("Failure"), 0x50135), IDRETRY);
    QCOMPARE(boxes.asked.size(), 1);
    // The answerer sees the flags as the caller passed them, with the topmost and foreground bits
    // still in place, not just the button set.
    QCOMPARE(boxes.asked[0].buttons, 0x50135);
    QCOMPARE(boxes.asked[0].caption, QStringLiteral("Failure"));
}

void TestMessageBox::shownBoxAnswers_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<Act>("act");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<int>("expected");
    // Fills the "press" column in rows that end the box by a key or by closing it.
    const auto none = QMessageBox::NoButton;
    QTest::newRow("Retry pressed") << 0x50135 << Act::Press << QMessageBox::Retry << IDRETRY;
    QTest::newRow("Enter takes the default Cancel") << 0x50135 << Act::Enter << none << IDCANCEL;
    QTest::newRow("closing Retry/Cancel cancels") << 0x50135 << Act::Close << none << IDCANCEL;
    QTest::newRow("Esc on an OK box is OK") << 0x50030 << Act::Escape << none << IDOK;
    QTest::newRow("closing Yes/No is No") << MB_YESNO << Act::Close << none << IDNO;
    // The buttons are Yes, No and Cancel, so the second default is No and Enter must return IDNO.
    QTest::newRow("Enter with the second default") << (MB_YESNOCANCEL | MB_DEFBUTTON2) << Act::Enter << none
                                                   << IDNO;
    QTest::newRow("Ignore pressed") << MB_ABORTRETRYIGNORE << Act::Press << QMessageBox::Ignore << IDIGNORE;
}

void TestMessageBox::shownBoxAnswers()
{
    QFETCH(int, flags);
    QFETCH(Act, act);
    QFETCH(QMessageBox::StandardButton, press);
    const TMessageBoxLook look = MessageBoxLook(flags);
    // The timer's lambda writes these by reference. That works because MessageBox does not return
    // before the box is answered, so they are still in scope when the lambda runs.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool topmost = false;
    // No box has zero buttons, so this start value fails the last check if the timer never got to
    // the box.
    qsizetype buttons = 0;
    // Runs inside the box's own loop, once it is up. It only records and
    // acts, so that a failed check cannot leave the box open.
    QTimer::singleShot(0, [&] {
        // MessageBox creates the box itself and hands out no pointer, so the test finds it as the
        // active modal widget.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        icon = box->icon();
        topmost = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        buttons = box->buttons().size();
        switch (act) {
        case Act::Press:
            box->button(press)->click();
            break;
        case Act::Enter:
            // Sent to the box and not to a button, so the dialog's default button decides the
            // answer.
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Act::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Act::Close:
            box->close();
            break;
        }
    });
    // Blocks until the timer has acted, so the timer has to be armed first. The comparisons below
    // use what it recorded.
    QTEST(MessageBox(QStringLiteral("Text"), QStringLiteral("Caption"), flags), "expected");
    // The real box is held against the look computed from the same flags, which lookFollowsFlags
    // checks on its own, so this table needs to list only the answer.
    QCOMPARE(icon, look.icon);
    QCOMPARE(topmost, look.topmost);
    QCOMPARE(buttons, qsizetype(look.buttons.size()));
}

TOOLKIT_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"

// SPDX-License-Identifier: MIT
#include "button.h"

#include "checkbox.h"
#include "form.h"
#include "memo.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
// A window with an editable memo "edit", a read-only memo "log", a check box
// "check" and the buttons "ok" (Default) and "cancel" (Cancel). Presses are
// logged by button name.
struct Dialog
{
    Dialog()
    {
        form.SetBounds(100, 100, 320, 200);
        int top = 8;
        // Five rows 30 apart, with tops at 8, 38, 68, 98 and 128; the last ends at 153, inside the
        // form's height of 200.
        for (auto [control, name] : {std::pair<TControl *, const char *>{edit, "edit"}, {log, "log"}, {check, "check"},
                                     {ok, "ok"}, {cancel, "cancel"}}) {
            // The name does two jobs: enterAndEscape finds the focus target by it, and the click
            // handler logs it.
            control->SetName(QString::fromLatin1(name));
            control->SetParent(&form);
            control->SetBounds(8, top, 200, 25);
            top += 30;
        }
        log->SetReadOnly(true);
        // The handlers hold this, so a Dialog has to stay where it was made and must not be
        // copied.
        for (TButton *button : {ok, cancel})
            button->OnClick = [this](TComponent *sender) { pressed << sender->Name(); };
        ok->SetDefault(true);
        cancel->SetCancel(true);
    }

    bool Show()
    {
        form.Show();
        // Key presses are judged by the active window and its focus widget, so a test may not send
        // any before this has succeeded.
        return QTest::qWaitForWindowActive(&form);
    }

    // Must stay ahead of the controls: members are initialised in the order of declaration, and
    // each control is given the form's address. The form is also what frees them, as Dialog
    // deletes none itself.
    TForm form{nullptr};
    TMemo *edit = new TMemo(&form);
    TMemo *log = new TMemo(&form);
    TCheckBox *check = new TCheckBox(&form);
    TButton *ok = new TButton(&form);
    TButton *cancel = new TButton(&form);
    QStringList pressed;
};
} // namespace

class TestButton : public ToolkitTest
{
    Q_OBJECT
private slots:
    void enterAndEscape_data();
    void enterAndEscape();
    void oneButtonBothDefaultAndCancel();
    void onlyTheActiveWindowsButtons();
    void defaultAndCancelCanBeTakenBack();
};

void TestButton::enterAndEscape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Names of the buttons pressed, in order; an empty list means that the key may press nothing.
    QTest::addColumn<QStringList>("pressed");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Return on a check box") << "check" << int(Qt::Key_Return) << none << QStringList{"ok"};
    // Enter on the keypad carries the keypad modifier, which must not count as a modifier here,
    // while Ctrl in the last row must.
    QTest::newRow("keypad Enter") << "check" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QStringList{"ok"};
    QTest::newRow("Esc on a check box") << "check" << int(Qt::Key_Escape) << none << QStringList{"cancel"};
    // A focused button takes Return for itself, ahead of the Default button.
    QTest::newRow("Return on the focused other button") << "cancel" << int(Qt::Key_Return) << none << QStringList{"cancel"};
    QTest::newRow("keypad Enter on the focused other button") << "cancel" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QStringList{"cancel"};
    QTest::newRow("Return on the Default button itself") << "ok" << int(Qt::Key_Return) << none << QStringList{"ok"};
    // The memo uses the key as text, so it must not reach the Default button. A read-only memo has
    // no use for it and lets it through, and Esc passes even the editable one.
    QTest::newRow("Return in an editable memo breaks the line") << "edit" << int(Qt::Key_Return) << none << QStringList{};
    QTest::newRow("Return in a read-only memo") << "log" << int(Qt::Key_Return) << none << QStringList{"ok"};
    QTest::newRow("Esc in an editable memo") << "edit" << int(Qt::Key_Escape) << none << QStringList{"cancel"};
    QTest::newRow("Ctrl+Return is no Enter") << "check" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << QStringList{};
}

void TestButton::enterAndEscape()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, pressed);
    Dialog dialog;
    QVERIFY(dialog.Show());
    QWidget *target = dialog.form.findChild<QWidget *>(focus);
    target->setFocus();
    // Without this a failed focus change would let the row test some other control and perhaps
    // still pass.
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(dialog.pressed, pressed);
    // That no button was pressed is not enough: the key must have arrived in the memo as a line
    // break.
    if (focus == "edit" && key == Qt::Key_Return)
        QCOMPARE(dialog.edit->toPlainText(), QStringLiteral("\n"));
}

void TestButton::oneButtonBothDefaultAndCancel()
{
    TForm help(nullptr);
    help.SetBounds(100, 100, 320, 180);
    auto *start = new TButton(&help);
    start->SetParent(&help);
    start->SetBounds(66, 105, 173, 25);
    start->SetCaption(QStringLiteral("Start"));
    start->SetDefault(true);
    start->SetCancel(true);
    int presses = 0;
    start->OnClick = [&](TComponent *) { ++presses; };
    help.Show();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QVERIFY(start->isDefault()); // drawn as the default button

    // Sent to the form and not to the button, so the press has to come from the form's search for
    // its Default button, and for Esc its Cancel button.
    QTest::keyClick(&help, Qt::Key_Return);
    QCOMPARE(presses, 1);
    QTest::keyClick(&help, Qt::Key_Escape);
    QCOMPARE(presses, 2);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return); // once, though it is focused and Default
    // A key handled both by the focused button and by the Default search would make this 4.
    QCOMPARE(presses, 3);
}

void TestButton::onlyTheActiveWindowsButtons()
{
    Dialog behind;
    QVERIFY(behind.Show());
    // Shown second and waited for, so it is the active window, while the one behind stays visible
    // with the same Default and Cancel buttons.
    Dialog front;
    QVERIFY(front.Show());
    front.check->setFocus();
    QTest::keyClick(front.check, Qt::Key_Return);
    QTest::keyClick(front.check, Qt::Key_Escape);
    QCOMPARE(front.pressed, (QStringList{"ok", "cancel"}));
    QCOMPARE(behind.pressed, QStringList{});
}

void TestButton::defaultAndCancelCanBeTakenBack()
{
    Dialog dialog;
    dialog.ok->SetDefault(false);
    dialog.cancel->SetCancel(false);
    // Default() is the toolkit's property and isDefault() Qt's own; both must be cleared, or the
    // button would still be drawn as the default one.
    QVERIFY(!dialog.ok->Default() && !dialog.ok->isDefault());
    QVERIFY(!dialog.cancel->Cancel());
    QVERIFY(dialog.Show());
    dialog.check->setFocus();
    // With neither role assigned, the keys find no button, although both buttons are still there
    // and enabled.
    QTest::keyClick(dialog.check, Qt::Key_Return);
    QTest::keyClick(dialog.check, Qt::Key_Escape);
    QCOMPARE(dialog.pressed, QStringList{});
}

TOOLKIT_TEST_MAIN(TestButton)
#include "tst_button.moc"

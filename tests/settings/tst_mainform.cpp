// SPDX-License-Identifier: MIT
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "label.h"
#include "radiobutton.h"
#include "radiopanel.h"
#include "threejumper.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "template.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {
char kName[] = "settings";
char *kArgv[] = {kName, nullptr};

QStringList Captions(const TMenuItem *item)
{
    QStringList captions;
    for (int i = 0; i < item->Count(); ++i)
        captions << item->Items(i)->Caption();
    return captions;
}
} // namespace

class TestMainForm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void describedWindow();
    void opensMaximisedWithPhotographCentred();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void describedBoard();
    void jumperClicksStepTheRadioButtons();
    void radioButtonsSetTheJumper_data();
    void radioButtonsSetTheJumper();
};

void TestMainForm::describedWindow()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    QCOMPARE(form->Name(), QStringLiteral("MainForm"));
    QCOMPARE(form->Caption(), QStringLiteral("Setup"));
    QCOMPARE(form->Color(), clWhite);
    QCOMPARE(form->ClientWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form->font().family(), QStringLiteral("Liberation Sans")); // for MS Sans Serif
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(form->Menu(), form->MainMenu1);
    QCOMPARE(form->MainMenu1->MenuBar()->parentWidget(), form);
    QCOMPARE(Captions(form->MainMenu1->Items()), (QStringList{"&File", "&Help"}));
    QCOMPARE(Captions(form->File1), QStringList{"&Exit"});
    QCOMPARE(Captions(form->Help1), (QStringList{"H&ow to use this program", "&Technical Support"}));
    QCOMPARE(form->FindComponent(QStringLiteral("exit2")), form->Exit2);

    TBoardImage *image = form->BoardImage1;
    QCOMPARE(image->Parent(), form);
    QCOMPARE(image->BoundsRect(), QRect(142, 2, 600, 549));
    QCOMPARE(image->Menu, form->MainMenu1);
    QCOMPARE(image->Picture().Width(), 600);
    QCOMPARE(image->Picture().Height(), 549);
    QVERIFY(image->AutoSize() && image->CenterOnForm && image->Scale());
    QVERIFY(!image->Stretch() && !image->Center() && !image->Transparent());
}

void TestMainForm::opensMaximisedWithPhotographCentred()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    QTimer::singleShot(0, form, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->BoardImage1->Repaint();
        app.Terminate();
    });
    app.Run();
    QCOMPARE(form->WindowState(), TWindowState::wsMaximized);
    QVERIFY(form->isMaximized());
    const TBoardImage *image = form->BoardImage1;
    QCOMPARE(image->DesignLeft(), 142);
    QCOMPARE(image->DesignTop(), 2);
    QCOMPARE(image->Left(), (form->Width() - 600) / 2);
    QCOMPARE(image->Top(), (form->Height() - 549) / 2);
    const QImage shot = form->grab().toImage();
    const QPoint corner = form->ClientWidget()->mapTo(form, QPoint(2, 2));
    QCOMPARE(shot.pixelColor(corner), QColor(Qt::white));
}

void TestMainForm::exitEndsTheProgram_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::newRow("File, Exit") << true;
    QTest::newRow("close box") << false;
}

void TestMainForm::exitEndsTheProgram()
{
    QFETCH(bool, viaMenu);
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    QTimer::singleShot(0, form, [&] {
        if (viaMenu)
            form->Exit2->Action()->trigger();
        else
            form->close();
    });
    app.Run();
    QVERIFY(app.Terminated());
    QVERIFY(!form->isVisible());
}

void TestMainForm::describedBoard()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    TBoardImage *image = form->BoardImage1;
    QCOMPARE(image->First, form->PullHighlight);
    // The circles are the image's children in stored order.
    QCOMPARE(image->Controls(), (std::vector<TControl *>{form->PullHighlight, form->USBHighlight, form->DataHighlight0,
                                                          form->DataHighlight1, form->DataHighlight, form->LedHighlight}));
    QCOMPARE(form->PullHighlight->BoundsRect(), QRect(152, 160, 449, 33));
    QCOMPARE(form->PullHighlight->HighlightType(), THighlightType::htSettings);
    QCOMPARE(form->PullHighlight->PopupCaption(), QStringLiteral("Pull-Up Configuration"));
    QCOMPARE(form->LedHighlight->MenuNameBase(), QStringLiteral("LEDLight"));
    QCOMPARE(form->USBHighlight->HighlightType(), THighlightType::htOptions);
    // The three linked Digital Connector circles share one panel.
    for (TBoardHighlight *data : {form->DataHighlight0, form->DataHighlight1, form->DataHighlight})
        QCOMPARE(data->RadioPanel(), form->DataPanel);
    QCOMPARE(form->PullHighlight->RadioPanel(), form->PullPanel);
    QCOMPARE(form->USBHighlight->RadioPanel(), form->USBPanel);
    QCOMPARE(form->LedHighlight->RadioPanel(), form->LEDPanel);

    for (TRadioPanel *panel : {form->PullPanel, form->USBPanel, form->DataPanel, form->LEDPanel}) {
        QCOMPARE(panel->Parent(), form);
        QVERIFY(!panel->Visible());
        QCOMPARE(panel->Lines().size(), 1);
        QCOMPARE(panel->MemoHeight, 58);
    }
    QCOMPARE(form->USBPanel->BoundsRect(), QRect(-128, 320, 242, 9));
    QCOMPARE(form->PullPanel->BoundsRect(), QRect(256, 248, 193, 137));

    QCOMPARE(form->PullJumper->Parent(), form->PullPanel);
    QCOMPARE(form->PullJumper->BoundsRect(), QRect(75, 23, 43, 18));
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsLeft);
    QCOMPARE(form->PullJumper->Orientation(), TOrientationType::otDown);
    QCOMPARE(form->Label13->BoundsRect(), QRect(104, 45, 41, 17));
    QCOMPARE(form->Label14->Alignment(), TAlignment::taRightJustify);
    QCOMPARE(form->Label4->Caption(), QStringLiteral("X#"));
    QVERIFY(form->PullUpRadio->Checked());
    QVERIFY(!form->PullDownRadio->Checked() && !form->PullNoRadio->Checked());
}

void TestMainForm::jumperClicksStepTheRadioButtons()
{
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    const QList<QPair<TJumperState, TRadioButton *>> steps = {{TJumperState::jsRight, form->PullDownRadio},
                                                              {TJumperState::jsOpen, form->PullNoRadio},
                                                              {TJumperState::jsLeft, form->PullUpRadio}};
    for (const auto &[state, radio] : steps) {
        form->PullJumper->Click();
        QCOMPARE(form->PullJumper->JumperState(), state);
        QVERIFY(radio->Checked());
        int checked = 0;
        for (TRadioButton *button : {form->PullUpRadio, form->PullDownRadio, form->PullNoRadio})
            checked += button->Checked();
        QCOMPARE(checked, 1);
    }
}

void TestMainForm::radioButtonsSetTheJumper_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<TJumperState>("state");
    QTest::newRow("Floating removes the cap") << "PullNoRadio" << TJumperState::jsOpen;
    QTest::newRow("Pulled Down") << "PullDownRadio" << TJumperState::jsRight;
    QTest::newRow("Pulled Up, already selected") << "PullUpRadio" << TJumperState::jsLeft;
}

void TestMainForm::radioButtonsSetTheJumper()
{
    QFETCH(QString, radio);
    QFETCH(TJumperState, state);
    int argc = 1;
    TApplication app(argc, kArgv);
    TMainForm *form = app.CreateForm<TMainForm>();
    int jumperClicks = 0;
    form->PullJumper->OnClick = [&](TComponent *) { ++jumperClicks; };
    static_cast<TRadioButton *>(form->FindComponent(radio))->SetChecked(true);
    QCOMPARE(form->PullJumper->JumperState(), state);
    QCOMPARE(jumperClicks, 0); // set through the setter, not by a click
}

TOOLKIT_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"

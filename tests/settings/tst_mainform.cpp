// SPDX-License-Identifier: MIT
#include "application.h"
#include "boardimage.h"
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
    QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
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

TOOLKIT_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"

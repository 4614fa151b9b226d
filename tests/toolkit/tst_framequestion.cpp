// SPDX-License-Identifier: MIT
// The frame a window manager will put round a window, asked ahead of the
// window. Runs on a real X server with a window manager (CTest starts it
// under tests/session/under-x.sh), since only they answer.
#include "application.h"
#include "form.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QPlatformSurfaceEvent>

namespace {
char kName[] = "program";
char *kArgv[] = {kName, nullptr};

// Counts the native windows made while it lives.
class NativeWindowCounter : public QObject
{
public:
    NativeWindowCounter() { qApp->installEventFilter(this); }
    int made = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
            ++made;
        return false;
    }
};
} // namespace

class TestFrameQuestion : public ToolkitTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (tests/session/under-x.sh)");
    }

    void toolWindowFrameAskedAhead()
    {
        int argc = 1;
        TApplication app(argc, kArgv);
        TForm *main = app.CreateForm<TForm>();
        main->SetBounds(50, 50, 400, 300);
        main->Show();
        QVERIFY(QTest::qWaitForWindowExposed(main));

        TForm::AskForFrameAhead(TFormBorderStyle::bsSizeToolWin);
        // The question's hidden stand-in goes once the answer has come.
        QCOMPARE(QApplication::topLevelWidgets().size(), 2);
        QTRY_COMPARE(QApplication::topLevelWidgets().size(), 1);

        TForm *tool = app.CreateForm<TForm>();
        tool->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
        {
            NativeWindowCounter counter;
            tool->SetClientWidth(200);
            tool->SetClientHeight(100);
            QCOMPARE(counter.made, 0); // no stand-in: the answer was there
        }
        const QRect asked = tool->BoundsRect();
        QVERIFY2(asked.width() > 200 && asked.height() > 100, "the frame counts before the window is shown");

        // The window manager frames the window as it said it would.
        tool->SetBounds(100, 100, asked.width(), asked.height());
        tool->SetClientWidth(200);
        tool->SetClientHeight(100);
        tool->Show();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        QTRY_VERIFY(!tool->frameGeometry().topLeft().isNull() && tool->frameGeometry() != tool->geometry());
        QCOMPARE(tool->BoundsRect().size(), asked.size());
        QCOMPARE(tool->ClientWidget()->size(), QSize(200, 100));
        delete tool;
        delete main;
    }
};

TOOLKIT_TEST_MAIN(TestFrameQuestion)
#include "tst_framequestion.moc"

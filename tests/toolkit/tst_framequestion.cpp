// SPDX-License-Identifier: MIT
// The frame a window manager will put round a window, asked ahead of the
// window. Runs on a real X server with a window manager (CTest starts it
// under tests/session/under-x.sh), since only they answer.
#include "application.h"
#include "form.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QAbstractNativeEventFilter>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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
// Notes when a window's frame-extents property has changed; installed after
// the program's own filter, it hears each change first, and the program's
// filter hears it in the same delivery.
class ExtentsChangeSpy : public QAbstractNativeEventFilter
{
public:
    ExtentsChangeSpy(xcb_window_t window, xcb_atom_t atom) : m_window(window), m_atom(atom)
    {
        qApp->installNativeEventFilter(this);
    }
    ~ExtentsChangeSpy() override { qApp->removeNativeEventFilter(this); }
    bool changed = false;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            changed = changed || (notify->window == m_window && notify->atom == m_atom);
        }
        return false;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_atom;
};

xcb_connection_t *Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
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
        // Also on a machine busy with other tests and their window managers.
        QTRY_VERIFY_WITH_TIMEOUT(!tool->frameGeometry().topLeft().isNull() && tool->frameGeometry() != tool->geometry(),
                                 20000);
        QCOMPARE(tool->BoundsRect().size(), asked.size());
        QCOMPARE(tool->ClientWidget()->size(), QSize(200, 100));
        delete tool;
        delete main;
    }

    // Any client may write a window's frame-extents property, and a window
    // manager may get it wrong: what no screen could show is no frame.
    void implausibleFrameIsIgnored_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<std::vector<quint32>>("sides"); // left, right, top, bottom
        QTest::newRow("largest int") << 32 << std::vector<quint32>{2147483647u, 0, 2147483647u, 0};
        QTest::newRow("negative as int") << 32 << std::vector<quint32>{2147483648u, 0, 0, 2147483648u};
        QTest::newRow("wider than the screen") << 32 << std::vector<quint32>{5000, 5000, 20, 4};
        QTest::newRow("two sides") << 32 << std::vector<quint32>{4, 4};
        QTest::newRow("16-bit") << 16 << std::vector<quint32>{4, 4, 20, 4};
    }

    void implausibleFrameIsIgnored()
    {
        QFETCH(int, format);
        QFETCH(std::vector<quint32>, sides);
        int argc = 1;
        TApplication app(argc, kArgv);
        TForm *main = app.CreateForm<TForm>();
        main->SetBounds(50, 50, 400, 300);
        main->Show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Framed, and held to the outer bounds asked for; also on a busy machine.
        const QRect asked(50, 50, 400, 300);
        QTRY_COMPARE_WITH_TIMEOUT(main->BoundsRect(), asked, 20000);

        const auto window = xcb_window_t(main->winId());
        const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
        ExtentsChangeSpy spy(window, extents);
        // 16-bit items: the same numbers, as many bytes as the window manager's would be.
        std::vector<quint16> halves(sides.begin(), sides.end());
        const void *data = format == 32 ? static_cast<const void *>(sides.data()) : halves.data();
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window, extents, XCB_ATOM_CARDINAL, uint8_t(format),
                            uint32_t(sides.size()), data);
        xcb_flush(Connection());
        QTRY_VERIFY(spy.changed);

        const QRect screen = main->screen()->geometry();
        // Nothing the property said counts: the window is where and as large as before.
        QCOMPARE(main->BoundsRect(), asked);
        QVERIFY(main->BoundsRect().contains(main->geometry()));

        // A window shown afterwards is still placed and shown.
        TForm *other = app.CreateForm<TForm>();
        other->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
        other->SetBounds(80, 80, 200, 150);
        other->Show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        QVERIFY(other->isVisible());
        QVERIFY(screen.contains(other->BoundsRect()));
        delete other;
        delete main;
    }
};

TOOLKIT_TEST_MAIN(TestFrameQuestion)
#include "tst_framequestion.moc"

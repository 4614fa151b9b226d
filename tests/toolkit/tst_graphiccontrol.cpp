// SPDX-License-Identifier: MIT
#include "customcontrol.h"
#include "graphiccontrol.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QPainter>

namespace {
constexpr TColor kGreen = 0x00FF00;
// Paints its left half red and its right half green.
class Backdrop : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Draw(painter);
    }
    void Draw(QPainter &painter) const
    {
        painter.fillRect(0, 0, width() / 2, height(), Qt::red);
        painter.fillRect(width() / 2, 0, width() - width() / 2, height(), Qt::green);
    }
};

// The same, and it gives its drawing to the controls over it.
class GivingBackdrop : public Backdrop
{
public:
    using Backdrop::Backdrop;

    bool DrawContent(QPaintDevice &device, const QTransform &transform) const override
    {
        QPainter painter(&device);
        painter.setTransform(transform);
        Draw(painter);
        return true;
    }
};

// Remembers what lay under it at each paint and draws a blue 4 x 4 square
// in its top-left corner, leaving the rest as it found it.
class Probe : public TGraphicControl
{
public:
    explicit Probe(TControl *parent) : TGraphicControl(parent)
    {
        SetParent(parent);
    }
    QList<TColor> under;
    QStringList messages;

    bool MessageReceived(TMessageEvent &message) override
    {
        if (message.Msg() == CM_MOUSEENTER || message.Msg() == CM_MOUSELEAVE)
            messages << QStringLiteral("%1 %2").arg(message.Msg() == CM_MOUSEENTER ? "enter" : "leave").arg(message.WParam());
        return TGraphicControl::MessageReceived(message);
    }

protected:
    void Paint() override
    {
        under << Canvas().Pixel(Width() - 1, 0);
        Canvas().Brush = TBrush{clBlue, TBrushStyle::bsSolid};
        Canvas().FillRect(TRect{0, 0, 4, 4});
    }
};
} // namespace

class TestGraphicControl : public ToolkitTest
{
    Q_OBJECT
private slots:
    void paintsOverWhatIsUnder();
    void readsUnderOnScreenToo();
    void takesWhatTheParentGivesBeyondTheWindow();
    void mouseEntryAndExitAreNotified();
};

void TestGraphicControl::paintsOverWhatIsUnder()
{
    Backdrop backdrop(nullptr);
    backdrop.resize(40, 20);
    auto *probe = new Probe(&backdrop);
    probe->SetBounds(15, 5, 10, 10); // straddles the red/green border at 20
    const QImage shot = backdrop.grab().toImage();
    QCOMPARE(probe->under, QList<TColor>{kGreen});
    QCOMPARE(shot.pixelColor(15, 5), QColor(Qt::blue));  // its own drawing
    QCOMPARE(shot.pixelColor(18, 12), QColor(Qt::red));  // left as it was
    QCOMPARE(shot.pixelColor(22, 12), QColor(Qt::green));
}

void TestGraphicControl::readsUnderOnScreenToo()
{
    Backdrop backdrop(nullptr);
    backdrop.resize(40, 20);
    auto *probe = new Probe(&backdrop);
    probe->SetBounds(2, 2, 10, 10); // all over red
    backdrop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
    QTRY_VERIFY(!probe->under.isEmpty());
    QCOMPARE(probe->under.last(), clRed);
    probe->SetBounds(25, 2, 10, 10);
    QTRY_COMPARE(probe->under.last(), kGreen);
}

// A parent wider than its window: what it gives is there in full, even
// where no pixel of the window was painted.
void TestGraphicControl::takesWhatTheParentGivesBeyondTheWindow()
{
    QWidget window;
    window.resize(30, 20);
    GivingBackdrop backdrop(nullptr);
    backdrop.setParent(&window);
    backdrop.setGeometry(0, 0, 60, 20);
    auto *probe = new Probe(&backdrop);
    probe->SetBounds(25, 2, 10, 10); // its right half lies beyond the window's edge, over green
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!probe->under.isEmpty());
    QCOMPARE(probe->under.last(), kGreen);
}

void TestGraphicControl::mouseEntryAndExitAreNotified()
{
    Backdrop backdrop(nullptr);
    backdrop.resize(40, 20);
    auto *probe = new Probe(&backdrop);
    probe->SetBounds(2, 2, 10, 10);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(probe, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(probe, &leave);
    SendMessage(probe, CM_MOUSEENTER, 1); // as a control forwards it
    QCOMPARE(probe->messages, (QStringList{"enter 0", "leave 0", "enter 1"}));
}

TOOLKIT_TEST_MAIN(TestGraphicControl)
#include "tst_graphiccontrol.moc"

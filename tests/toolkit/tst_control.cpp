// SPDX-License-Identifier: MIT
#include "customcontrol.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QPainter>

namespace {
// Paints itself in one colour, so a grab shows which control is on top.
class Swatch : public TCustomControl
{
public:
    // The parent is passed as owner and then set as visual parent, two separate relations. All
    // swatches cover the same 10 by 10 square, so just the topmost shows.
    Swatch(TControl *parent, QColor colour) : TCustomControl(parent), m_colour(colour)
    {
        SetParent(parent);
        SetBounds(0, 0, 10, 10);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};
} // namespace

class TestControl : public ToolkitTest
{
    Q_OBJECT
private slots:
    void bringToFrontReordersChildrenAndStacking();
    void colourAndFont();
    void classicFontNamesAskForInstalledFamilies_data();
    void classicFontNamesAskForInstalledFamilies();
    void hiddenBeforeParentStaysHidden();
    void messagesOfEveryNumberArrive_data();
    void messagesOfEveryNumberArrive();
};

// Checks the child list and the widget stacking together, since both must move in step. The list
// runs from back to front: blue, created last, covers the others at first, and red covers them
// once it has moved to the end.
void TestControl::bringToFrontReordersChildrenAndStacking()
{
    TCustomControl parent(nullptr);
    parent.resize(10, 10);
    auto *red = new Swatch(&parent, Qt::red);
    auto *green = new Swatch(&parent, Qt::green);
    auto *blue = new Swatch(&parent, Qt::blue);
    QCOMPARE(parent.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
    red->BringToFront();
    QCOMPARE(parent.Controls(), (std::vector<TControl *>{green, blue, red}));
    QCOMPARE(parent.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    red->BringToFront(); // already in front: nothing changes
    QCOMPARE(parent.Controls(), (std::vector<TControl *>{green, blue, red}));
}

void TestControl::hiddenBeforeParentStaysHidden()
{
    TCustomControl parent(nullptr);
    parent.resize(20, 20);
    auto *child = new TCustomControl(&parent);
    // At this point the child has no visual parent, so the hidden state must be remembered and
    // must survive both SetParent and the parent's show(), which shows children that were not
    // explicitly hidden.
    child->SetVisible(false); // as a constructor hides its control
    child->SetParent(&parent);
    parent.show();
    // Waiting until the window is on screen makes the checks below meaningful, because isVisible()
    // is false for a child whose parent is not shown.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(!child->Visible());
    QVERIFY(!child->isVisible());
    child->SetVisible(true);
    QVERIFY(child->isVisible());
}

void TestControl::colourAndFont()
{
    TCustomControl parent(nullptr);
    parent.resize(20, 20);
    QCOMPARE(parent.Color(), clBtnFace);
    // Read as 0xBBGGRR, the value gives red 255, green 0, blue 0. Taken as a QRgb, the same number
    // would be blue.
    parent.SetColor(0x0000FF); // red is the low byte
    QCOMPARE(parent.grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    // A positive size is in points and a negative one in pixels: 18 gives 18 points, -11 gives 11
    // pixels. The call further down leaves out the bold argument, which must turn bold off again
    // instead of keeping it.
    parent.SetFont(QStringLiteral("DejaVu Sans"), 18, true);
    QCOMPARE(parent.font().pointSize(), 18);
    QVERIFY(parent.font().bold());
    parent.SetFont(QStringLiteral("DejaVu Sans"), -11);
    QCOMPARE(parent.font().pixelSize(), 11);
    QVERIFY(!parent.font().bold());
    // A child without a font of its own follows its parent's.
    auto *child = new TCustomControl(&parent);
    child->SetParent(&parent);
    QCOMPARE(child->font().pixelSize(), 11);
    parent.SetFontColor(clBlack);
    QCOMPARE(parent.palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Pairs a requested name with the family and the stretch, in percent, that the font must end up
// with. Names are matched without regard to case, and a name with no substitute passes through
// unchanged.
void TestControl::classicFontNamesAskForInstalledFamilies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("stretch");
    // The dialog font's stand-in is narrowed to the classic face's width.
    QTest::newRow("dialog font") << "MS Sans Serif" << "Liberation Sans" << 96;
    QTest::newRow("header font") << "Tahoma" << "DejaVu Sans" << 100;
    QTest::newRow("other letter case") << "verdana" << "DejaVu Sans" << 100;
    QTest::newRow("installed name kept") << "DejaVu Serif" << "DejaVu Serif" << 100;
    QTest::newRow("unknown name kept") << "No Such Font" << "No Such Font" << 100;
}

void TestControl::classicFontNamesAskForInstalledFamilies()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, stretch);
    TCustomControl control(nullptr);
    control.SetFont(name, 8);
    // QFont::family() returns the family asked for, not the one the system matched, so this does
    // not depend on which fonts are installed.
    QCOMPARE(control.font().family(), family);
    // A font whose stretch was never set reports AnyStretch, which is counted here as the normal
    // width of 100.
    QCOMPARE(control.font().stretch() == QFont::AnyStretch ? 100 : control.font().stretch(), stretch);
}

namespace {
// Answers every message with its number plus its first parameter.
class Echo : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    // Keeps the numbers in order of arrival, so a message that is lost, repeated or altered shows
    // up in the comparison.
    QList<int> received;
    bool MessageReceived(TMessageEvent &message) override
    {
        received << message.Msg();
        // The sum ties the result to both the number and the parameter, so a default result could
        // not pass for a real answer.
        message.Message.Result = message.Msg() + message.WParam();
        return true;
    }
};
} // namespace

void TestControl::messagesOfEveryNumberArrive_data()
{
    QTest::addColumn<int>("msg");
    // Numbers that are also Qt event types must not be taken for them.
    QTest::newRow("WM_ACTIVATE, Qt's KeyPress number") << WM_ACTIVATE;
    // A bare 12 used as the type of a Qt event would be dispatched as a paint event and would not
    // reach MessageReceived as a message.
    QTest::newRow("12, Qt's Paint number") << 12;
    QTest::newRow("WM_TIMER") << WM_TIMER;
    QTest::newRow("WM_BOARDSTART") << WM_USER + 162;
    QTest::newRow("CM_MOUSEENTER") << CM_MOUSEENTER;
}

void TestControl::messagesOfEveryNumberArrive()
{
    QFETCH(int, msg);
    Echo echo(nullptr);
    // SendMessage must return the handler's own result, so the message has been dealt with by the
    // time it returns. Message 12 with parameter 5 gives 17.
    QCOMPARE(SendMessage(&echo, msg, 5, 0), intptr_t(msg + 5));
    // Exactly one entry: the message arrives once and with its number unchanged.
    QCOMPARE(echo.received, QList<int>{msg});
}

TOOLKIT_TEST_MAIN(TestControl)
#include "tst_control.moc"

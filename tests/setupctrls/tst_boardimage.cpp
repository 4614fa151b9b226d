// SPDX-License-Identifier: MIT
#include "application.h"
#include "boardimage.h"
#include "form.h"
#include "graphics.h"
#include "jpegencoder.h"
#include "jpegimage.h"
#include "paintcounter.h"
#include "scriptedboxes.h"
#include "testapplication.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QPainter>

#include <stdexcept>

namespace {
// Builds a picture of one flat colour. JPEG is lossy, so the decoded pixels can differ slightly
// from the colour given; pixel checks therefore go through Near() and not through equality.
std::unique_ptr<TJPEGImage> SolidJpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromData(EncodeJpeg(image, 95, false));
    return jpeg;
}

// Four coloured quadrants, to tell which part of a clipped picture shows.
std::unique_ptr<TJPEGImage> QuadrantJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and lower parts take the remainder and not another half, so an odd size is still
    // filled completely: a width of 5 splits into 2 and 3. A QImage starts with undefined pixels,
    // so a gap would show as noise.
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    // Painting ends before the encoder reads the image; otherwise the painter would stay active on
    // it until the function returns.
    p.end();
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromData(EncodeJpeg(image, 95, false));
    return jpeg;
}

// A difference of 23 in a channel passes and 24 fails. Alpha is not compared.
bool Near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// Counts paints and records the messages and clicks a control receives.
class Recorder : public TCustomControl
{
public:
    explicit Recorder(TComponent *owner) : TCustomControl(owner)
    {
        // The handler writes to the same log as MessageReceived, so a test sees clicks and mouse
        // messages in the order they arrived.
        OnClick = [this](TComponent *) { log << QStringLiteral("click"); };
    }
    // Both message parameters go into the text, so a plain enter reads "enter 0 0". Other messages
    // get the same result but leave nothing in the log.
    bool MessageReceived(TMessageEvent &message) override
    {
        if (message.Msg() == CM_MOUSEENTER)
            log << QStringLiteral("enter %1 %2").arg(message.WParam()).arg(message.LParam());
        else if (message.Msg() == CM_MOUSELEAVE)
            log << QStringLiteral("leave %1 %2").arg(message.WParam()).arg(message.LParam());
        return true;
    }
    QStringList log;
};

// Reports a size of 10 by 10, so there is something to draw, and then fails in Draw. A clone fails
// the same way.
class ThrowingGraphic : public TGraphic
{
public:
    int Width() const override { return 10; }
    int Height() const override { return 10; }
    void Draw(QPainter &, const QRect &) const override { throw std::runtime_error("Cannot draw"); }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<ThrowingGraphic>(); }
};

// Notes where the widget it watches stands at each of its paints.
class PaintPlaces : public QObject
{
public:
    QList<QPoint> places;

protected:
    // An event filter runs before the watched object handles the event. The place noted is
    // therefore where the widget stood on entry to the paint; a move made by the paint handler
    // itself would come too late to be seen.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            places << static_cast<QWidget *>(watched)->pos();
        // False passes the event on, so the widget still paints. True would swallow the paint
        // under test.
        return false;
    }
};

// A shown window holding a board image with the photograph's size.
struct Window
{
    // The form must stay declared before the image, because members are initialised in declaration
    // order and the image is given the form as its owner.
    TForm form{nullptr};
    TBoardImage *image = new TBoardImage(&form);

    Window()
    {
        image->SetParent(&form);
        // The position 142, 2 is the design position. Centring changes Left and Top, while
        // DesignLeft and DesignTop must go on reporting these two numbers.
        image->SetBounds(142, 2, 600, 549);
        image->Picture().SetGraphic(SolidJpeg(600, 549, Qt::darkGreen));
        form.SetBounds(0, 0, 900, 700);
        form.show();
        // QVERIFY only returns from the function it stands in, so a failure in a constructor would
        // let the test go on with a hidden window. qFatal ends the run instead.
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("window not exposed");
    }
    // Centring happens at a paint and not when the form changes size. Repaint brings that paint
    // about at once, so callers can check the position straight after this call.
    void Resize(int width, int height)
    {
        form.SetBounds(0, 0, width, height);
        image->Repaint();
    }
};
} // namespace

// The class declares no fields: each test builds its own controls, so none depends on what an
// earlier one left behind. Slots ending in _data only fill the table for the test of the same
// name.
class TestBoardImage : public ToolkitTest
{
    Q_OBJECT
private slots:
    void defaults();
    void centresOnParentOuterSize_data();
    void centresOnParentOuterSize();
    void recentresAtNextPaintWithChildren();
    void firstPaintAlreadyCentred();
    void resizedWindowPaintsImageOnceInNewPlace();
    void unchangedSetterDoesNotRepaint();
    void autoSizeFollowsPicture();
    void canAutoSizeByAlignment_data();
    void canAutoSizeByAlignment();
    void destRect_data();
    void destRect();
    void centreDrawsOverBackgroundOrClips();
    void opaqueOnlyWhenCovered();
    void drawingRestoredWhenDrawFails();
    void boardStartWithoutFirstDoesNothing();
    void boardStartEntersClicksAndLeavesFirst();
};

void TestBoardImage::defaults()
{
    TBoardImage image(nullptr);
    QCOMPARE(image.Width(), 105);
    QCOMPARE(image.Height(), 105);
    // AutoSize and CenterOnForm start switched on. Tests that need a fixed size or an undisturbed
    // position have to switch them off first.
    QVERIFY(image.AutoSize());
    QVERIFY(image.Scale());
    QVERIFY(image.CenterOnForm);
    QVERIFY(!image.Stretch() && !image.Center() && !image.Transparent());
    QCOMPARE(image.AspectRatio(), 1.0);
    QVERIFY(!image.PositionSaved());
    QCOMPARE(image.First, nullptr);
    QCOMPARE(image.Menu, nullptr);
    QVERIFY(!image.HasPalette());
}

// The expected place is half the difference between the form's size and the image's 600 by 549.
// For 1000 by 800 that is 400 / 2 = 200 and 251 / 2 = 125, with the half pixel dropped.
void TestBoardImage::centresOnParentOuterSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("roomy") << 1000 << 800 << 200 << 125;
    QTest::newRow("odd difference") << 873 << 653 << 136 << 52;
    // Negative differences round toward zero: 595 - 600 = -5 gives -2, where rounding down would
    // give -3.
    QTest::newRow("narrower by 5") << 595 << 544 << -2 << -2;
    QTest::newRow("wider by 1") << 601 << 550 << 0 << 0;
}

void TestBoardImage::centresOnParentOuterSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, top);
    Window w;
    w.Resize(width, height);
    // The expected places hold only if the form really took the requested size, so that is checked
    // first.
    QCOMPARE(w.form.Width(), width);
    QCOMPARE(w.image->Left(), left);
    QCOMPARE(w.image->Top(), top);
    QCOMPARE(w.image->DesignLeft(), 142);
    QCOMPARE(w.image->DesignTop(), 2);
}

void TestBoardImage::recentresAtNextPaintWithChildren()
{
    Window w;
    auto *circle = new TCustomControl(&w.form);
    circle->SetParent(w.image);
    // These bounds are relative to the image, the circle's parent. Moving the image must carry the
    // circle along without changing its own Left and Top.
    circle->SetBounds(152, 160, 449, 33);
    w.Resize(1000, 800);
    QCOMPARE(circle->Widget()->mapTo(&w.form, QPoint(0, 0)),
             w.image->Widget()->mapTo(&w.form, QPoint(152, 160)));
    // Sets the bounds directly and not through Resize, which would repaint. No events are
    // processed before the next check, so the image still stands where the 1000 wide form put it.
    w.form.SetBounds(0, 0, 800, 700);
    QCOMPARE(w.image->Left(), 200); // not before the next paint
    w.image->Repaint();
    // (800 - 600) / 2 = 100 across and (700 - 549) / 2 = 75 down.
    QCOMPARE(w.image->Left(), 100);
    QCOMPARE(w.image->Top(), 75);
    QCOMPARE(circle->Left(), 152); // circles keep their place on the photograph
    QCOMPARE(w.image->DesignLeft(), 142);
}

void TestBoardImage::firstPaintAlreadyCentred()
{
    const TestApplication app;
    TForm form(nullptr);
    auto *image = new TBoardImage(&form);
    image->SetParent(&form);
    image->SetBounds(142, 2, 600, 549);
    image->Picture().SetGraphic(SolidJpeg(600, 549, Qt::darkGreen));
    form.SetBounds(0, 0, 1000, 800);
    PaintPlaces paints;
    // The filter has to be in place before the form is shown, or the first paint would go
    // unrecorded.
    image->installEventFilter(&paints);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Lets a possible second paint arrive. The comparison with a list of one place then proves
    // both the position and that there was a single paint, with none at 142, 2 before it.
    QCoreApplication::processEvents();
    QCOMPARE(paints.places, QList<QPoint>{QPoint(200, 125)});
    QCOMPARE(image->DesignLeft(), 142);
    QCOMPARE(image->DesignTop(), 2);
}

void TestBoardImage::resizedWindowPaintsImageOnceInNewPlace()
{
    Window w;
    // Paints left over from showing the window are worked off before the filter starts recording.
    QCoreApplication::processEvents();
    PaintPlaces paints;
    w.image->installEventFilter(&paints);
    w.form.SetBounds(0, 0, 1000, 800);
    // No Repaint here: the resize alone must lead to a paint. After the first one is seen, the
    // events are processed once more to catch a surplus one.
    QTRY_VERIFY(!paints.places.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(paints.places, QList<QPoint>{QPoint(200, 125)});
}

void TestBoardImage::unchangedSetterDoesNotRepaint()
{
    Window w;
    PaintCounter counter;
    w.image->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    // Each setter is given the value the property already has, which must not schedule a paint.
    w.image->SetStretch(false);
    w.image->SetCenter(false);
    w.image->SetTransparent(false);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    // A real change must be counted; without this check a counter that never counted would pass
    // the test too.
    w.image->SetStretch(true);
    QTRY_VERIFY(counter.paints > 0);
}

void TestBoardImage::autoSizeFollowsPicture()
{
    TBoardImage image(nullptr);
    image.Picture().SetGraphic(SolidJpeg(300, 200, Qt::gray));
    QCOMPARE(image.Width(), 300);
    QCOMPARE(image.Height(), 200);
    // The ratio is height divided by width, here 200 / 300.
    QCOMPARE(image.AspectRatio(), 200.0 / 300.0);
    // Taking the picture away leaves both the size and the ratio of the last one in place.
    image.Picture().SetGraphic(nullptr);
    QCOMPARE(image.Width(), 300);
    QCOMPARE(image.Height(), 200);
    QCOMPARE(image.AspectRatio(), 200.0 / 300.0);
    // Without AutoSize the control keeps its size; the ratio still follows.
    image.SetAutoSize(false);
    image.Picture().SetGraphic(SolidJpeg(100, 100, Qt::gray));
    QCOMPARE(image.Width(), 300);
    QCOMPARE(image.AspectRatio(), 1.0);
}

// Starting from 50 by 50 with a 300 by 200 picture, alignment decides which dimension may follow
// the picture. Left and right keep the given height, top and bottom keep the given width, and
// client keeps both.
void TestBoardImage::canAutoSizeByAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("none") << int(TAlign::alNone) << QSize(300, 200);
    QTest::newRow("left") << int(TAlign::alLeft) << QSize(300, 50);
    QTest::newRow("right") << int(TAlign::alRight) << QSize(300, 50);
    QTest::newRow("top") << int(TAlign::alTop) << QSize(50, 200);
    QTest::newRow("bottom") << int(TAlign::alBottom) << QSize(50, 200);
    QTest::newRow("client") << int(TAlign::alClient) << QSize(50, 50);
}

void TestBoardImage::canAutoSizeByAlignment()
{
    QFETCH(int, align);
    QFETCH(QSize, expected);
    TBoardImage image(nullptr);
    image.Picture().SetGraphic(SolidJpeg(300, 200, Qt::gray));
    image.SetAlign(TAlign(align));
    int width = 50;
    int height = 50;
    // CanAutoSize overwrites its two arguments with the size it settles on. It returns true even
    // for client alignment, where both come back unchanged.
    QVERIFY(image.CanAutoSize(width, height));
    QCOMPARE(QSize(width, height), expected);
}

// The control is 100 by 61. A centred 40 by 20 picture starts at 60 / 2 = 30 and 41 / 2 = 20. A
// 205 by 100 one starts at -105 / 2 = -52 and -39 / 2 = -19, again rounded toward zero.
void TestBoardImage::destRect_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("plain") << false << false << QSize(40, 20) << QRect(0, 0, 40, 20);
    QTest::newRow("stretch wins") << true << true << QSize(40, 20) << QRect(0, 0, 100, 61);
    QTest::newRow("centred smaller") << false << true << QSize(40, 20) << QRect(30, 20, 40, 20);
    QTest::newRow("centred larger") << false << true << QSize(205, 100) << QRect(-52, -19, 205, 100);
}

void TestBoardImage::destRect()
{
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    TBoardImage image(nullptr);
    // With AutoSize on, the picture would set the control's size, and the rectangles are worked
    // out for 100 by 61.
    image.SetAutoSize(false);
    image.Picture().SetGraphic(SolidJpeg(picture.width(), picture.height(), Qt::gray));
    image.SetBounds(0, 0, 100, 61);
    image.SetStretch(stretch);
    image.SetCenter(center);
    QCOMPARE(image.DestRect(), expected);
}

void TestBoardImage::centreDrawsOverBackgroundOrClips()
{
    TBoardImage image(nullptr);
    image.SetAutoSize(false);
    image.CenterOnForm = false;
    image.SetCenter(true);
    image.SetBounds(0, 0, 100, 60);
    image.Picture().SetGraphic(SolidJpeg(40, 20, Qt::red));
    QImage shot = image.grab().toImage();
    // The picture covers 30 to 69 across and 20 to 39 down, so 50, 30 lies on it while the other
    // two points lie on the background.
    QVERIFY(Near(shot.pixelColor(50, 30), Qt::red));
    QVERIFY(Near(shot.pixelColor(5, 5), ColorToQColor(clBtnFace)));
    QVERIFY(Near(shot.pixelColor(95, 55), ColorToQColor(clBtnFace)));

    // 200 x 100 in 100 x 60: the middle shows, the corners are cut off.
    image.Picture().SetGraphic(QuadrantJpeg(200, 100));
    shot = image.grab().toImage();
    // The picture starts at -50, -20, so control point 2, 2 shows picture point 52, 22 and 97, 57
    // shows 147, 77. The quadrants meet at 100, 50, which puts one colour in each corner. Drawn
    // from its own top left corner, the picture would show red at 97, 2.
    QVERIFY(Near(shot.pixelColor(2, 2), Qt::red));
    QVERIFY(Near(shot.pixelColor(97, 2), Qt::green));
    QVERIFY(Near(shot.pixelColor(2, 57), Qt::blue));
    QVERIFY(Near(shot.pixelColor(97, 57), Qt::yellow));
}

void TestBoardImage::opaqueOnlyWhenCovered()
{
    TBoardImage image(nullptr);
    image.SetAutoSize(false);
    image.SetBounds(0, 0, 100, 60);
    // Without a picture nothing covers the control, whatever the other properties say.
    QVERIFY(!image.Opaque());
    image.Picture().SetGraphic(SolidJpeg(100, 60, Qt::gray));
    QVERIFY(image.Opaque());
    image.SetTransparent(true);
    QVERIFY(!image.Opaque());
    // Transparent is handed on to the picture's graphic as well as kept by the control.
    QVERIFY(image.Picture().Graphic()->Transparent());
    // Switched back so that only the picture's size decides the next check: 40 by 20 leaves part
    // of the 100 by 60 control bare until Stretch fills it.
    image.SetTransparent(false);
    image.Picture().SetGraphic(SolidJpeg(40, 20, Qt::gray));
    QVERIFY(!image.Opaque());
    image.SetStretch(true);
    QVERIFY(image.Opaque());
    image.Picture().SetGraphic(nullptr);
    QVERIFY(!image.Opaque());
}

void TestBoardImage::drawingRestoredWhenDrawFails()
{
    // argv needs writable characters, hence an array and not a literal. The name, argv and argc
    // are declared before the application and so outlive it.
    char name[] = "test";
    char *argv[] = {name, nullptr};
    int argc = 1;
    TApplication app(argc, argv);
    ScriptedBoxes boxes;
    TBoardImage image(nullptr);
    image.Picture().SetGraphic(std::make_unique<ThrowingGraphic>());
    image.grab();
    // The exception from Draw must not escape through Qt's event handling. It ends up as exactly
    // one message box, and the control's Drawing state is cleared despite the early exit.
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY(!image.Drawing());
}

void TestBoardImage::boardStartWithoutFirstDoesNothing()
{
    TForm form(nullptr);
    auto *image = new TBoardImage(&form);
    auto *circle = new Recorder(&form);
    // Being a child of the image is not enough to be started; only the control in First is.
    circle->SetParent(image);
    SendMessage(image, WM_BOARDSTART);
    QVERIFY(circle->log.isEmpty());
}

void TestBoardImage::boardStartEntersClicksAndLeavesFirst()
{
    TForm form(nullptr);
    auto *image = new TBoardImage(&form);
    auto *circle = new Recorder(&form);
    circle->SetParent(image);
    image->First = circle;
    SendMessage(image, WM_BOARDSTART);
    // SendMessage has delivered everything by the time it returns, so no events need processing.
    // The order matters: the click falls between enter and leave, and both messages carry zero
    // parameters.
    QCOMPARE(circle->log, (QStringList{"enter 0 0", "click", "leave 0 0"}));
}

TOOLKIT_TEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"

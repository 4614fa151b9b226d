// SPDX-License-Identifier: MIT
// The circles over the photograph on a scaled screen. CTest runs this once
// per scale, setting QT_SCALE_FACTOR before the application starts; the
// plain run is scale 1.
#include "boardhighlight.h"
#include "boardimage.h"
#include "form.h"
#include "jpegimage.h"
#include "ringblend.h"
#include "testapplication.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
double ScaleFactor()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// A 400 x 200 photograph with detail in every pixel, so that a circle whose
// photograph were scaled or placed even one screen pixel apart from the
// image's own would not match it. On a scaled screen, as the guide loads
// it, the rendition at twice the size (its own detail in every one of its
// pixels).
QImage Photograph()
{
    const int fineness = ScaleFactor() > 1.0 ? 2 : 1;
    QImage photo(400 * fineness, 200 * fineness, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * 13 ^ y * 5) & 255, (x * y + 40) & 255));
    photo.setDevicePixelRatio(fineness);
    return photo;
}
} // namespace

class TestScaledCircles : public ToolkitTest
{
    Q_OBJECT
private slots:
    void circleShowsThePhotographAsTheImageDoes_data();
    void circleShowsThePhotographAsTheImageDoes();
    void imageShowsTheRenditionsOwnPixels();
};

void TestScaledCircles::circleShowsThePhotographAsTheImageDoes_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<THighlightType>("type");
    // The window's outer width at the first paint; the window then widens
    // to 600, and the image, centred in it, moves.
    QTest::addColumn<int>("firstWidth");

    QTest::newRow("even place") << QRect(20, 10, 65, 65) << THighlightType::htSettings << 600;
    QTest::newRow("odd place") << QRect(101, 33, 101, 26) << THighlightType::htOptions << 600;
    QTest::newRow("wide and low") << QRect(153, 107, 241, 57) << THighlightType::htCalibration << 600;
    QTest::newRow("partly off the window at the first paint")
        << QRect(300, 120, 90, 60) << THighlightType::htSettings << 330;
}

// On the screen, the circle shows the photograph exactly as the image shows
// it beside the circle, with the ring of the circle's normal look, drawn in
// screen pixels, blended over it: no grey, no white, no seam.
void TestScaledCircles::circleShowsThePhotographAsTheImageDoes()
{
    QFETCH(QRect, bounds);
    QFETCH(THighlightType, type);
    QFETCH(int, firstWidth);

    const TestApplication app;
    TForm form(nullptr);
    auto *image = new TBoardImage(&form);
    image->SetParent(&form);
    image->Picture().SetGraphic(std::make_unique<TJPEGImage>(Photograph()));
    auto *circle = new TBoardHighlight(&form);
    circle->SetParent(image);
    circle->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    circle->SetHighlightType(type);
    circle->CreatePopup = false;
    form.SetBounds(0, 0, firstWidth, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(circle->Prepared());
    QCOMPARE(form.devicePixelRatioF(), ScaleFactor());

    form.SetBounds(0, 0, 600, 300);
    QTRY_COMPARE(image->Left(), (600 - 400) / 2);
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    circle->SetVisible(false);
    const QImage photographAlone = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), photographAlone.size());

    // The screen pixels that the circle's rectangle touches.
    const double ratio = ScaleFactor();
    const QPoint at = circle->Widget()->mapTo(&form, QPoint(0, 0));
    const QRect area = QRectF(at.x() * ratio, at.y() * ratio, bounds.width() * ratio, bounds.height() * ratio)
                           .toAlignedRect();
    TBitmap expected;
    expected.SetSize(area.width(), area.height());
    expected.Canvas().CopyRect(0, 0, photographAlone, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    BlendRing(expected, false, circle->RingColor(), circle->NormalStrength());
    const QImage seen = shot.copy(area);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (seen.pixel(x, y) != expected.Image().pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("screen pixel %1, %2 of the circle is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(seen.pixel(x, y), 8, 16)
                                     .arg(expected.Image().pixel(x, y), 8, 16)));
}

// At 200 % the screen shows the rendition's pixels one for one, not the
// photograph enlarged; the image keeps the photograph's size.
void TestScaledCircles::imageShowsTheRenditionsOwnPixels()
{
    if (ScaleFactor() != 2.0)
        QSKIP("one for one at 200 % only");
    const TestApplication app;
    TForm form(nullptr);
    auto *image = new TBoardImage(&form);
    image->SetParent(&form);
    const QImage photo = Photograph();
    image->Picture().SetGraphic(std::make_unique<TJPEGImage>(photo));
    QCOMPARE(image->Width(), 400);
    QCOMPARE(image->Height(), 200);
    form.SetBounds(0, 0, 600, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(image->Left(), (600 - 400) / 2);
    QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.setDevicePixelRatio(1.0);
    QImage fine = photo;
    fine.setDevicePixelRatio(1.0);
    const QPoint at = image->mapTo(&form, QPoint(0, 0)) * 2;
    QCOMPARE(shot.copy(QRect(at, fine.size())), fine);
}

TOOLKIT_TEST_MAIN(TestScaledCircles)
#include "tst_scaledcircles.moc"

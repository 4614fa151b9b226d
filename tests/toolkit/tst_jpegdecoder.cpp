// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"
#include "jpegimage.h"
#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray Photo()
{
    QFile file(QStringLiteral(BOARD_PHOTO));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the board photograph");
    return file.readAll();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The photograph's rendition for scaled screens, beside it.
QByteArray FinePhoto()
{
    QFile file(TPicture::HighResolutionName(QStringLiteral(BOARD_PHOTO)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the board photograph's rendition at twice the size");
    return file.readAll();
}

const QImage &ImageOf(const TPicture &picture)
{
    return static_cast<const TJPEGImage *>(picture.Graphic())->Image();
}

// A second picture, different from the photograph in every pixel.
QByteArray OtherPhoto()
{
    QImage image = DecodeJpeg(Photo());
    image.invertPixels();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return data;
}
} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT
private slots:
    void decodesTheProgressivePhotograph();
    void refusesDamagedData_data();
    void refusesDamagedData();
    void pictureKeepsItsGraphicWhenLoadingFails();
    void decodedAheadLoadsTheSamePicture();
    void decodedAheadFailsLikeAPlainLoad_data();
    void decodedAheadFailsLikeAPlainLoad();
    void decodedAheadIsTakenOnce();
    void readsTheSizeFromTheHeaderAlone();
    void highResolutionNames_data();
    void highResolutionNames();
    void renditionChosenByTheScreen_data();
    void renditionChosenByTheScreen();
    void renditionTakenOverAPhotographDecodedAhead();
    void renditionDrawsItsOwnPixels();
    void renditionScaledDownSmoothly();
    // Makes an application, so it comes last.
    void renditionDecodedAheadOnceTheScreensAreKnown();
};

void TestJpegDecoder::decodesTheProgressivePhotograph()
{
    const QByteArray data = Photo();
    // A progressive frame starts with SOF2.
    QVERIFY(data.contains(QByteArray("\xFF\xC2", 2)));
    const QImage image = DecodeJpeg(data);
    QCOMPARE(image.size(), QSize(600, 549));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The board is green in its middle, not a grey fill.
    const QColor board = image.pixelColor(560, 300);
    QVERIFY2(board.green() > board.red() + 40 && board.green() > board.blue() + 20,
             qPrintable(board.name()));
}

void TestJpegDecoder::refusesDamagedData_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray photo = Photo();
    QByteArray scrambled = photo;
    for (qsizetype i = photo.size() / 3; i < photo.size() / 3 + 400; ++i)
        scrambled[i] = char(0xFF);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a just some other bytes");
    QTest::newRow("header only") << photo.left(600);
    QTest::newRow("truncated at half") << photo.left(photo.size() / 2);
    QTest::newRow("end marker missing") << photo.left(photo.size() - 2);
    QTest::newRow("scrambled scan data") << scrambled;
}

void TestJpegDecoder::refusesDamagedData()
{
    QFETCH(QByteArray, data);
    QVERIFY_THROWS_EXCEPTION(EJPEGError, DecodeJpeg(data));
}

void TestJpegDecoder::pictureKeepsItsGraphicWhenLoadingFails()
{
    TPicture picture;
    picture.LoadFromFile(QStringLiteral(BOARD_PHOTO));
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    QVERIFY_THROWS_EXCEPTION(EJPEGError, picture.LoadFromFile(QStringLiteral("/nonexistent/board.jpg")));
    QCOMPARE(picture.Width(), 600);
    QCOMPARE(changes, 0);
}

void TestJpegDecoder::decodedAheadLoadsTheSamePicture()
{
    TPicture plain;
    plain.LoadFromFile(QStringLiteral(BOARD_PHOTO));
    TPicture ahead;
    TPicture::DecodeAhead(QStringLiteral(BOARD_PHOTO));
    ahead.LoadFromFile(QStringLiteral(BOARD_PHOTO));
    QCOMPARE(static_cast<const TJPEGImage *>(ahead.Graphic())->Image(),
             static_cast<const TJPEGImage *>(plain.Graphic())->Image());
}

void TestJpegDecoder::decodedAheadFailsLikeAPlainLoad_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("truncated photograph") << Photo().left(Photo().size() / 2) << true;
}

// Whatever goes wrong on the worker reaches the caller of LoadFromFile, as
// it would have without decoding ahead, and the picture keeps what it had.
void TestJpegDecoder::decodedAheadFailsLikeAPlainLoad()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, exists);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.jpg"));
    if (exists)
        WriteFile(path, data);
    TPicture picture;
    picture.LoadFromFile(QStringLiteral(BOARD_PHOTO));
    TPicture::DecodeAhead(path);
    QVERIFY_THROWS_EXCEPTION(EJPEGError, picture.LoadFromFile(path));
    QCOMPARE(picture.Width(), 600);
}

// The file is read when decoding ahead starts; a later load reads it anew.
void TestJpegDecoder::decodedAheadIsTakenOnce()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.jpg"));
    WriteFile(path, Photo());
    TPicture::DecodeAhead(path);
    WriteFile(path, OtherPhoto());
    const QImage photo = DecodeJpeg(Photo());
    TPicture picture;
    picture.LoadFromFile(path);
    QCOMPARE(static_cast<const TJPEGImage *>(picture.Graphic())->Image(), photo);
    picture.LoadFromFile(path);
    QVERIFY(static_cast<const TJPEGImage *>(picture.Graphic())->Image() != photo);
}

void TestJpegDecoder::readsTheSizeFromTheHeaderAlone()
{
    QCOMPARE(JpegSize(Photo()), QSize(600, 549));
    QCOMPARE(JpegSize(FinePhoto()), QSize(1200, 1098));
    // The scans are not read: half of them are enough.
    QCOMPARE(JpegSize(Photo().left(Photo().size() / 2)), QSize(600, 549));
    QVERIFY_THROWS_EXCEPTION(EJPEGError, JpegSize(QByteArray()));
    QVERIFY_THROWS_EXCEPTION(EJPEGError, JpegSize(QByteArray("GIF89a just some other bytes")));
}

void TestJpegDecoder::highResolutionNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fine");
    QTest::newRow("resource") << ":/board/board.jpg" << ":/board/board@2x.jpg";
    QTest::newRow("plain name") << "board.jpg" << "board@2x.jpg";
    QTest::newRow("two dots") << "/tmp/pci.rev2.jpg" << "/tmp/pci.rev2@2x.jpg";
    QTest::newRow("dot in a folder only") << "/tmp/v1.0/board" << "/tmp/v1.0/board@2x";
    QTest::newRow("hidden file") << "/tmp/.board" << "/tmp/.board@2x";
}

void TestJpegDecoder::highResolutionNames()
{
    QFETCH(QString, name);
    QFETCH(QString, fine);
    QCOMPARE(TPicture::HighResolutionName(name), fine);
}

void TestJpegDecoder::renditionChosenByTheScreen_data()
{
    QTest::addColumn<qreal>("ratio");
    // What lies beside board.jpg as board@2x.jpg (empty: nothing).
    QTest::addColumn<QByteArray>("fine");
    QTest::addColumn<bool>("fineTaken");
    // What standard error says about a rendition that is there but not used.
    QTest::addColumn<QString>("warning");
    const QByteArray fine = FinePhoto();
    QTest::newRow("100 %") << 1.0 << fine << false << QString();
    QTest::newRow("125 %") << 1.25 << fine << true << QString();
    QTest::newRow("150 %") << 1.5 << fine << true << QString();
    QTest::newRow("200 %") << 2.0 << fine << true << QString();
    QTest::newRow("300 %") << 3.0 << fine << true << QString();
    QTest::newRow("200 %, no rendition") << 2.0 << QByteArray() << false << QString();
    QTest::newRow("200 %, rendition of the same size")
        << 2.0 << Photo() << false << "board@2x.jpg not used: it is 600 x 549 pixels, not twice the 600 x 549 of ";
    QTest::newRow("200 %, damaged rendition") << 2.0 << fine.left(fine.size() / 2) << false
                                              << "board@2x.jpg not used: JPEG error: ";
}

// On a scaled screen the picture holds the rendition, marked as twice the
// photograph's resolution, and keeps the photograph's size; at 100 %, or
// without a usable rendition, it holds the photograph itself.
void TestJpegDecoder::renditionChosenByTheScreen()
{
    QFETCH(qreal, ratio);
    QFETCH(QByteArray, fine);
    QFETCH(bool, fineTaken);
    QFETCH(QString, warning);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.jpg"));
    WriteFile(path, Photo());
    if (!fine.isEmpty())
        WriteFile(dir.filePath(QStringLiteral("board@2x.jpg")), fine);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));

    TPicture picture;
    picture.LoadFromFile(path, ratio);
    QCOMPARE(picture.Width(), 600);
    QCOMPARE(picture.Height(), 549);
    const QImage &image = ImageOf(picture);
    if (fineTaken) {
        QCOMPARE(image.size(), QSize(1200, 1098));
        QImage expected = DecodeJpeg(fine);
        expected.setDevicePixelRatio(2.0);
        QCOMPARE(image, expected);
    } else {
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image, DecodeJpeg(Photo()));
    }
}

// Before the application knows its screens, the photograph itself is decoded
// ahead; on a scaled screen the load still takes the rendition.
void TestJpegDecoder::renditionTakenOverAPhotographDecodedAhead()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.jpg"));
    WriteFile(path, Photo());
    WriteFile(dir.filePath(QStringLiteral("board@2x.jpg")), FinePhoto());
    TPicture::DecodeAhead(path);
    TPicture picture;
    picture.LoadFromFile(path, 2.0);
    QCOMPARE(ImageOf(picture).size(), QSize(1200, 1098));
    picture.LoadFromFile(path, 1.0);
    QCOMPARE(ImageOf(picture), DecodeJpeg(Photo()));
}

// Painted at its own scale, the rendition's pixels reach the device one for
// one, in the photograph's coordinates.
void TestJpegDecoder::renditionDrawsItsOwnPixels()
{
    QImage fine = DecodeJpeg(FinePhoto());
    fine.setDevicePixelRatio(2.0);
    const TJPEGImage graphic(fine);
    QImage device(1300, 1198, QImage::Format_RGB32);
    device.setDevicePixelRatio(2.0);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        graphic.Draw(painter, QRect(25, 50, graphic.Width(), graphic.Height()));
    }
    device.setDevicePixelRatio(1.0);
    fine.setDevicePixelRatio(1.0);
    QCOMPARE(device.copy(50, 100, 1200, 1098), fine);
    QCOMPARE(device.pixel(49, 99), qRgb(255, 255, 255));
}

// On a device of fewer pixels the rendition is scaled down smoothly: each
// pixel of a 100 % device blends the four it stands for, where dropping
// rows and columns would keep one of them.
void TestJpegDecoder::renditionScaledDownSmoothly()
{
    QImage fine(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            fine.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(200, 100, 40));
    fine.setDevicePixelRatio(2.0);
    const TJPEGImage graphic(fine);
    QCOMPARE(graphic.Width(), 4);
    QImage device(4, 4, QImage::Format_RGB32);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        graphic.Draw(painter, QRect(0, 0, 4, 4));
    }
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QColor seen = device.pixelColor(x, y);
            QVERIFY2(qAbs(seen.red() - 100) <= 2 && qAbs(seen.green() - 50) <= 2 && qAbs(seen.blue() - 20) <= 2,
                     qPrintable(QStringLiteral("%1, %2 is %3").arg(x).arg(y).arg(seen.name())));
        }
}

// Named before there is an application, the photograph is decoded ahead at
// once and, when the application being made finds a scaled screen, its
// rendition too: the load takes the rendition as it was read then.
void TestJpegDecoder::renditionDecodedAheadOnceTheScreensAreKnown()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.jpg"));
    const QString finePath = dir.filePath(QStringLiteral("board@2x.jpg"));
    WriteFile(path, Photo());
    WriteFile(finePath, FinePhoto());
    TPicture::DecodeAhead(path);
    qputenv("QT_SCALE_FACTOR", "2");
    int argc = 1;
    char name[] = "tst_jpegdecoder";
    char *argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    qunsetenv("QT_SCALE_FACTOR");
    QCOMPARE(application.devicePixelRatio(), 2.0);
    WriteFile(finePath, QByteArray("read too late"));
    TPicture picture;
    picture.LoadFromFile(path);
    QImage expected = DecodeJpeg(FinePhoto());
    expected.setDevicePixelRatio(2.0);
    QCOMPARE(ImageOf(picture), expected);
}

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"

// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"
#include "jpegimage.h"
#include "picture.h"

#include <QBuffer>
#include <QFile>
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

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"

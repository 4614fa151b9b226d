// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"
#include "jpegimage.h"
#include "picture.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray Photo()
{
    QFile file(QStringLiteral(BOARD_PHOTO));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the board photograph");
    return file.readAll();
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

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"

// SPDX-License-Identifier: MIT
#include "windowframe.h"

#include <QTest>

#include <vector>

// What a frame-extents property may say and still be taken for a frame. The
// property is anyone's to write, so a window manager's slip or another
// client's mischief must leave the frame unknown, not place windows by it.
class TestWindowFrame : public QObject
{
    Q_OBJECT
private slots:
    void plausibleExtents_data();
    void plausibleExtents();
};

void TestWindowFrame::plausibleExtents_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<std::vector<quint32>>("items"); // left, right, top, bottom
    QTest::addColumn<bool>("taken");
    const std::vector<quint32> titleBar = {1, 1, 24, 1};
    QTest::newRow("a title bar") << 32 << titleBar << true;
    QTest::newRow("no frame") << 32 << std::vector<quint32>{0, 0, 0, 0} << true;
    QTest::newRow("as wide as the screen") << 32 << std::vector<quint32>{640, 640, 0, 0} << true;
    QTest::newRow("wider than the screen") << 32 << std::vector<quint32>{640, 641, 0, 0} << false;
    QTest::newRow("taller than the screen") << 32 << std::vector<quint32>{0, 0, 1000, 25} << false;
    QTest::newRow("largest int") << 32 << std::vector<quint32>{2147483647u, 0, 0, 0} << false;
    QTest::newRow("negative as int") << 32 << std::vector<quint32>{0, 0, 2147483648u, 0} << false;
    QTest::newRow("sides that wrap round") << 32 << std::vector<quint32>{0xFFFFFFFFu, 2, 0, 0} << false;
    QTest::newRow("8-bit format") << 8 << titleBar << false;
    QTest::newRow("16-bit format") << 16 << titleBar << false;
    QTest::newRow("three sides") << 32 << std::vector<quint32>{1, 1, 24} << false;
    QTest::newRow("five sides") << 32 << std::vector<quint32>{1, 1, 24, 1, 7} << false;
    QTest::newRow("empty") << 32 << std::vector<quint32>{} << false;
}

void TestWindowFrame::plausibleExtents()
{
    QFETCH(int, format);
    QFETCH(std::vector<quint32>, items);
    QFETCH(bool, taken);
    const QSize screen(1280, 1024);
    const std::optional<QMargins> frame =
        PlausibleFrameExtents(format, int(items.size() * sizeof(quint32)), items.data(), screen);
    QCOMPARE(frame.has_value(), taken);
    if (taken)
        QCOMPARE(*frame, QMargins(int(items[0]), int(items[2]), int(items[1]), int(items[3])));
}

QTEST_APPLESS_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"

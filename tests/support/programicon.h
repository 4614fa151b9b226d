// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Checks that a window shows its program's icon, with a drawn rendering at
// each size window managers and task switchers ask for, so that none of them
// scales a larger one down (or shows an empty square). Each is compared with
// the PNG rendering "<size>.png" in renderings, from which the program's
// bare pixels were made, which shows up a byte-order or premultiplying slip.
inline void VerifyProgramIcon(const QWidget *window, const QString &renderings)
{
    const QIcon icon = window->windowIcon();
    QVERIFY2(!icon.isNull(), qPrintable(window->objectName() + QStringLiteral(" has no icon")));
    const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](const QSize &a, const QSize &b) { return a.width() < b.width(); });
    QCOMPARE(available, sizes);
    for (const QSize &size : sizes) {
        const QImage rendering = icon.pixmap(size).toImage();
        QCOMPARE(rendering.size(), size);
        // The middle of every drawing is opaque.
        QCOMPARE(qAlpha(rendering.pixel(size.width() / 2, size.height() / 2)), 255);
        const QImage drawn(QStringLiteral("%1/%2.png").arg(renderings).arg(size.width()));
        QCOMPARE(rendering.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

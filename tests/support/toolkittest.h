// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Base of the test classes: after every test function it proves that the
// test left no top-level window behind and freed its application object, so
// one test's leftovers cannot change the next one's outcome. A test class
// with a cleanup() of its own calls ToolkitTest::cleanup() from it.
class ToolkitTest : public QObject
{
    Q_OBJECT
protected slots:
    void cleanup()
    {
        QStringList left;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            left << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("top-level windows left: ") + left.join(QStringLiteral(", "))));
        QVERIFY2(!Application, "the application object was not freed");
    }
};

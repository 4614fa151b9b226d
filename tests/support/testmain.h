// SPDX-License-Identifier: MIT
#pragma once

#include "eventapplication.h"

#include <QTest>

// Like QTEST_MAIN, but on the toolkit's own Qt application, so that errors
// thrown by handlers reach the standard error box as in the programs.
#define TOOLKIT_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char *argv[])                                                   \
    {                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                   \
        TEventApplication app(argc, argv);                                             \
        TestClass test;                                                                \
        return QTest::qExec(&test, argc, argv);                                        \
    }

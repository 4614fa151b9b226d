// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>

// Runs the message loop until it has nothing left to do and would wait: the
// application's idle moment, whose handler runs just before this returns.
inline void RunUntilIdle()
{
    QEventLoop loop;
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
}

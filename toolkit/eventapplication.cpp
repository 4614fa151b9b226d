// SPDX-License-Identifier: MIT
#include "eventapplication.h"

#include "application.h"

namespace {
int &PrepareEnvironment(int &argc)
{
    // The glib dispatcher announces that it is about to block even while
    // posted events wait; the plain one only when the queue is really empty,
    // which is what the idle event means.
    qputenv("QT_NO_GLIB", "1");
    return argc;
}
} // namespace

TEventApplication::TEventApplication(int &argc, char **argv)
    : QApplication(PrepareEnvironment(argc), argv)
{
    setQuitOnLastWindowClosed(false);
}

bool TEventApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    CallGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

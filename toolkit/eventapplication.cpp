// SPDX-License-Identifier: MIT
#include "eventapplication.h"

#include "application.h"
#include "fontfamily.h"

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
    // Menus, message boxes and every control without a font of its own use
    // the classic system font, the one the window descriptions name too, so
    // a window starts with one face to load rather than two.
    QFont font = InstalledFont(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
}

bool TEventApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    CallGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

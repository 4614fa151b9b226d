// SPDX-License-Identifier: MIT
#include "messages.h"

#include <QCoreApplication>

TMessageEvent::TMessageEvent(int msg, intptr_t wParam, intptr_t lParam)
    : QEvent(QEvent::Type(msg)), WParam(wParam), LParam(lParam)
{
}

intptr_t SendMessage(QObject *receiver, int msg, intptr_t wParam, intptr_t lParam)
{
    TMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result;
}

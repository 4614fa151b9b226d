// SPDX-License-Identifier: MIT
#include "messages.h"

#include <QCoreApplication>

// Wraps a numbered message in an event on the stack, delivers it synchronously and reads Result
// back, which stays 0 unless a receiver sets it.
TMessageEvent::TMessageEvent(int msg, intptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), Message{msg, wParam, lParam, 0}
{
}

QEvent::Type TMessageEvent::EventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

intptr_t SendMessage(QObject *receiver, int msg, intptr_t wParam, intptr_t lParam)
{
    TMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Message.Result;
}

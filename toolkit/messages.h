// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

// Window messages by number. Every message travels in one custom event type
// of its own, so that small numbers (WM_ACTIVATE is 6) never pass for Qt's
// event types.
constexpr int WM_ACTIVATE = 0x0006;
constexpr int WM_TIMER = 0x0113;
constexpr int WM_USER = 0x0400;
constexpr int CM_MOUSEENTER = 0xB013;
constexpr int CM_MOUSELEAVE = 0xB014;

// WM_ACTIVATE's first parameter.
constexpr intptr_t WA_INACTIVE = 0;
constexpr intptr_t WA_ACTIVE = 1;

struct TMessage
{
    int Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

class TMessageEvent : public QEvent
{
public:
    TMessageEvent(int msg, intptr_t wParam, intptr_t lParam);

    // The event type that carries every message.
    static QEvent::Type EventType();

    int Msg() const { return Message.Msg; }
    intptr_t WParam() const { return Message.WParam; }
    intptr_t LParam() const { return Message.LParam; }

    TMessage Message;
};

// Delivers the message at once and returns what the receiver set as its result.
intptr_t SendMessage(QObject *receiver, int msg, intptr_t wParam = 0, intptr_t lParam = 0);

// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

// Window messages as numbers, delivered as custom events whose type is the
// message number itself, so that a control can act on a message it is sent.
constexpr int WM_USER = 0x0400;
constexpr int CM_MOUSEENTER = 0xB013;
constexpr int CM_MOUSELEAVE = 0xB014;

class TMessageEvent : public QEvent
{
public:
    TMessageEvent(int msg, intptr_t wParam, intptr_t lParam);

    int Msg() const { return int(type()); }
    const intptr_t WParam;
    const intptr_t LParam;
    intptr_t Result = 0;
};

// Delivers the message at once and returns what the receiver set as its result.
intptr_t SendMessage(QObject *receiver, int msg, intptr_t wParam = 0, intptr_t lParam = 0);

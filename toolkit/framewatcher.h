// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

// Follows the frames that an X11 window manager puts round the program's
// forms. The manager announces each in the window's _NET_FRAME_EXTENTS
// property, and the change arrives as an event in order with the moves and
// resizes that go with it; so a form learns its frame at the moment it is
// framed or re-framed, however busy the machine is, and never works with a
// frame that has since changed. Off X11 nothing is watched: offscreen the
// frame is known at once, and elsewhere the program cannot place its windows.
class TFrameWatcher : public QAbstractNativeEventFilter
{
public:
    // Starts watching for the running application, once.
    static void Install();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    explicit TFrameWatcher(quint32 extentsAtom) : m_extentsAtom(extentsAtom) {}

    quint32 m_extentsAtom;
};

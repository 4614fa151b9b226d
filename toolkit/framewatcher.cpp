// SPDX-License-Identifier: MIT
#include "framewatcher.h"

#include "form.h"
#include "windowframe.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

#ifdef TOOLKIT_HAS_XCB
#include <xcb/xcb.h>
#endif

// Hooks into the application's native event stream and turns changes of one X11 window property
// into calls on the form concerned. Install must run once an application exists, and does the work
// once per application. The filter then matches each event by type and atom, offers a new value to
// TForm::FrameQuestionAnswered first, and otherwise hands the form its new frame, or none.
void TFrameWatcher::Install()
{
    // Tests make one application after another; each needs the filter.
    static QPointer<QCoreApplication> watched;
    static std::unique_ptr<TFrameWatcher> watcher;
    // The QPointer clears itself when its application is destroyed, so a later one made at the
    // same address still counts as new.
    if (!QCoreApplication::instance() || watched == QCoreApplication::instance())
        return;
    watched = QCoreApplication::instance();
    // With no atom there is nothing to match, and this application is not tried again, being
    // already marked as watched.
    const quint32 atom = FrameExtentsAtom();
    if (!atom)
        return;
    watcher.reset(new TFrameWatcher(atom));
    QCoreApplication::instance()->installNativeEventFilter(watcher.get());
}

bool TFrameWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef TOOLKIT_HAS_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of response_type marks events sent by another client; masking it off lets those
    // match too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notify->atom != m_extentsAtom)
        return false;
    // A deleted property skips this question and goes straight to the form.
    if (notify->state == XCB_PROPERTY_NEW_VALUE && TForm::FrameQuestionAnswered(WId(notify->window)))
        return false;
    // The find gives null for a window that is no widget of this process, and the cast for a
    // widget that is no form.
    auto *form = dynamic_cast<TForm *>(QWidget::find(WId(notify->window)));
    if (form && form->windowHandle())
        form->FrameAnnounced(notify->state == XCB_PROPERTY_NEW_VALUE ? WindowFrameExtents(form->windowHandle())
                                                                     : std::nullopt);
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false; // Qt needs the event too
}

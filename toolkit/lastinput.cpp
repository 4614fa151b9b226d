// SPDX-License-Identifier: MIT
#include "lastinput.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
// One per application object, which owns it.
class TLastInput : public QObject
{
public:
    explicit TLastInput(QApplication *application) : QObject(application) { application->installEventFilter(this); }

    bool KeyWasLast() const { return m_keyWasLast; }

protected:
    // Installed on the application object, the filter sees events before their receivers do,
    // whichever object they are meant for.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_keyWasLast = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            m_keyWasLast = false;
            break;
        default:
            break;
        }
        // False passes the event on, so watching never swallows a key or click.
        return false;
    }

private:
    bool m_keyWasLast = false;
};

QPointer<TLastInput> g_lastInput;
} // namespace

void WatchLastInput()
{
    // The QPointer turns null when the application deletes its child, which lets a later
    // application get its own watcher. Without a QApplication nothing is installed and the answer
    // stays no.
    if (!g_lastInput && qobject_cast<QApplication *>(QCoreApplication::instance()))
        g_lastInput = new TLastInput(qApp);
}

bool KeyWasLastInput()
{
    WatchLastInput();
    return g_lastInput && g_lastInput->KeyWasLast();
}

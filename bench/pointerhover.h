// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Times hovers with the real pointer under an X server, from the pointer's
// move onto a spot to the end of the first paint pass of the popup window
// that the program then shows. The X server moves the pointer (a warp, sent
// with QCursor::setPos) and sends the program its motion and entry events as
// for a mouse. Each round the pointer then moves off, away from the spot and
// the popup, and the next round starts once the popup has closed and the
// window manager has had a moment.
//
// The first round usually builds the popup; the others show it again. At
// the end it prints "first_hover_us N" and "hover_us N" (the median of the
// other rounds) and ends the program; a popup that does not show or close
// within two seconds ends it with 1 and no figures.
class PointerHoverTimer : public QObject
{
public:
    // on and off are points on the screen; popup gives the popup window, or
    // nothing before it exists. All three are asked when needed, so that the
    // window may still be placed when the timer is made.
    PointerHoverTimer(std::function<QPoint()> on, std::function<QPoint()> off, std::function<QWidget *()> popup,
                      int rounds)
        : m_on(std::move(on)), m_off(std::move(off)), m_popup(std::move(popup)), m_rounds(std::max(rounds, 2))
    {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Begins after the given pause, which lets the window manager place and
    // activate the program's windows first.
    void Start(int pauseMs)
    {
        QCursor::setPos(m_off());
        QTimer::singleShot(pauseMs, this, [this] { Hover(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_step == Step::Showing && event->type() == QEvent::Paint && InPopup(watched)) {
            m_step = Step::Painting;
            // The popup's children are painted in the same pass.
            QMetaObject::invokeMethod(this, [this] { Painted(); }, Qt::QueuedConnection);
        } else if (m_step == Step::Closing && event->type() == QEvent::Hide && watched == m_popup()) {
            m_step = Step::Idle;
            m_deadline.stop();
            QTimer::singleShot(Pause, this, [this] { Hover(); });
        }
        return false;
    }

private:
    enum class Step { Idle, Showing, Painting, Closing };
    static constexpr int Pause = 50;
    static constexpr int Deadline = 2000;

    // The window itself is not painted where its children cover it all, so
    // the first paint of any widget in it counts.
    bool InPopup(QObject *object) const
    {
        const auto *widget = qobject_cast<QWidget *>(object);
        return widget && m_popup() && widget->window() == m_popup();
    }

    void Hover()
    {
        if (int(m_times.size()) == m_rounds) {
            Report();
            return;
        }
        m_step = Step::Showing;
        QCursor::setPos(m_on());
        m_moved = std::chrono::steady_clock::now();
        m_deadline.start(Deadline);
    }

    void Painted()
    {
        m_times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_moved).count());
        m_step = Step::Closing;
        // Away once the window manager has activated the popup, as a hand
        // that pauses on the spot would find it.
        QTimer::singleShot(Pause, this, [this] {
            m_deadline.start(Deadline);
            QCursor::setPos(m_off());
        });
    }

    void Report()
    {
        std::vector<double> repeated(m_times.begin() + 1, m_times.end());
        std::sort(repeated.begin(), repeated.end());
        std::printf("first_hover_us %.0f\nhover_us %.0f\n", m_times.front(), repeated[repeated.size() / 2]);
        std::fflush(stdout);
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::exit(0);
    }

    std::function<QPoint()> m_on;
    std::function<QPoint()> m_off;
    std::function<QWidget *()> m_popup;
    int m_rounds;
    Step m_step = Step::Idle;
    std::chrono::steady_clock::time_point m_moved;
    std::vector<double> m_times;
    QTimer m_deadline;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

// Ends a starting program once its main window is complete: the photograph
// painted where it stays (a paint after which the widget has not moved) and
// the header line painted, and with it anything else the program shows at
// start, such as pcisetup's installed-cards window (each named by one of its
// widgets). These may come later than the rest of the window, so each is
// named by a function asked at each paint, which gives no widget until it
// exists. Each moment counts at the end of the paint pass it happens in, the
// window's other widgets painted too.
//
// When the environment gives the moment the program was started
// (BENCH_START_NS, nanoseconds since the epoch), it first prints the
// microseconds from then to each moment, as "photograph_us N" and
// "complete_us N", so that the time of the program's ending does not count,
// then the processor time of all its threads so far ("cpu_us N", user and
// system) and its peak resident memory ("peak_rss_kb N").
// With BENCH_END=photograph it ends at the photograph, for counting the
// instructions up to it.
class QuitAfterCompleteWindow : public QObject
{
public:
    QuitAfterCompleteWindow(QWidget *photograph, std::function<QWidget *()> header)
        : QuitAfterCompleteWindow(photograph, std::vector<std::function<QWidget *()>>{std::move(header)})
    {
    }

    // The header first, then what else must be painted for the window to be complete.
    QuitAfterCompleteWindow(QWidget *photograph, std::vector<std::function<QWidget *()>> rest)
        : m_photograph(photograph), m_rest(std::move(rest)),
          m_photographOnly(qgetenv("BENCH_END") == "photograph"), m_restAt(m_rest.size(), -1)
    {
        // Every widget's paints pass the application's filter, the header's
        // too, which does not exist yet.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The pass that painted a moment ends, at the latest, where the
        // window system's next expose or update starts another one: a long
        // pass may find the next expose already waiting, and Qt handles it
        // before the call queued after the pass.
        if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
            RecordPass();
            return false;
        }
        // Filters on the application run before those on the window, so a
        // photograph that moves as the next pass starts (the guide's image
        // centring itself) is seen to move only now: it did not stay where
        // it was painted, and a later paint counts.
        if (watched == m_photograph && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            if (!m_finished)
                m_photographAt = -1;
            return false;
        }
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_photograph && m_photographAt < 0) {
            const QRect before = m_photograph->geometry();
            AfterThisPaint([this, before] {
                if (m_photograph->geometry() == before && m_photographAt < 0)
                    m_photographAt = SinceStart();
            });
        } else {
            for (size_t i = 0; i < m_rest.size(); ++i) {
                if (m_restAt[i] < 0 && watched == m_rest[i]()) {
                    AfterThisPaint([this, i] {
                        if (m_restAt[i] < 0)
                            m_restAt[i] = SinceStart();
                    });
                }
            }
        }
        return false;
    }

private:
    // Records the moment once the paint pass it happened in is over.
    void AfterThisPaint(std::function<void()> record)
    {
        if (m_afterPass.empty())
            QMetaObject::invokeMethod(this, [this] { RecordPass(); }, Qt::QueuedConnection);
        m_afterPass.push_back(std::move(record));
    }

    void RecordPass()
    {
        if (m_afterPass.empty())
            return;
        const std::vector<std::function<void()>> records = std::exchange(m_afterPass, {});
        for (const auto &record : records)
            record();
        if (m_finished || !Complete())
            return;
        // The processor time and memory at the moment; the program ends once
        // the event that may have ended the pass has been dealt with, so that
        // a photograph that moves in it still counts against the moment.
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) {
            const auto micro = [](const timeval &t) { return t.tv_sec * 1000000LL + t.tv_usec; };
            m_cpuUs = micro(usage.ru_utime) + micro(usage.ru_stime);
            m_peakRssKb = usage.ru_maxrss;
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_finished && Complete())
                    Finish();
            },
            Qt::QueuedConnection);
    }

    // The photograph settled and, unless counting only to it, the rest painted.
    bool Complete() const
    {
        return m_photographAt >= 0
            && (m_photographOnly || std::all_of(m_restAt.begin(), m_restAt.end(), [](long long at) { return at >= 0; }));
    }

    void Finish()
    {
        m_finished = true;
        if (qEnvironmentVariableIsSet("BENCH_START_NS")) {
            std::printf("photograph_us %lld\n", m_photographAt);
            if (!m_photographOnly)
                std::printf("complete_us %lld\n", std::max(m_photographAt, *std::max_element(m_restAt.begin(), m_restAt.end())));
            if (m_cpuUs >= 0)
                std::printf("cpu_us %lld\npeak_rss_kb %ld\n", m_cpuUs, m_peakRssKb);
            std::fflush(stdout);
        }
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::exit(0);
    }

    // Microseconds since BENCH_START_NS; 0 when it is not given.
    static long long SinceStart()
    {
        bool known = false;
        const qint64 start = qgetenv("BENCH_START_NS").toLongLong(&known);
        if (!known)
            return 0;
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return (now.count() - start) / 1000;
    }

    QWidget *m_photograph;
    std::vector<std::function<QWidget *()>> m_rest;
    bool m_photographOnly;
    long long m_photographAt = -1;
    // When each of m_rest was painted; -1 until then.
    std::vector<long long> m_restAt;
    bool m_finished = false;
    long long m_cpuUs = -1;
    long m_peakRssKb = 0;
    // What to record once the current paint pass is over.
    std::vector<std::function<void()>> m_afterPass;
};

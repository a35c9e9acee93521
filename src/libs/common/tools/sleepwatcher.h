#pragma once

#include <atomic>

#include <QtCore/QObject>

#include "common/kscommon_export.h"

namespace tools {

/// Turns the system's suspend and resume notifications into `sleep` and `wake`, so that a
/// connection lost to sleep can be told from a real loss.
class KSCOMMON_EXPORT SleepWatcher : public QObject
{
    Q_OBJECT
public:
    /// The process's watcher, made on first use on the calling thread.
    static SleepWatcher *instance();
    ~SleepWatcher() override;

    /// True between a `sleep` and the following `wake`, once their queued updates have run.
    bool isSleeping() const;
    bool isInited() const;

signals:
    void sleep();
    void wake();

public slots:
    void init();
    void deinit();

private:
    SleepWatcher();

    std::atomic<bool> m_inited { false };
    std::atomic<bool> m_sleeping { false };
};

} // namespace tools

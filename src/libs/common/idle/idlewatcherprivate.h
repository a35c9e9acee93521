#pragma once

#include <memory>

#include "common/kscommon_export.h"
#include "desktop/iidlebackend.h"

class QTimer;

namespace common {

/// State of one idle watcher: its polling timer, its back end and the last poll's result.
class KSCOMMON_EXPORT IdleWatcherPrivate
{
public:
    IdleWatcherPrivate();
    ~IdleWatcherPrivate();
    IdleWatcherPrivate(const IdleWatcherPrivate &) = delete;
    IdleWatcherPrivate &operator=(const IdleWatcherPrivate &) = delete;

    /// The system's last-input source, or null (logged) when the system offers none.
    static std::unique_ptr<desktop::IIdleBackend> createIdleBackend();

    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<desktop::IIdleBackend> m_backend;
    int m_previousSeconds = 0;
};

} // namespace common

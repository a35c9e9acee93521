#pragma once

#include <QtCore/QString>

#include "kstracker/kstracker_export.h"

namespace ks::tracker {

/// The tracker's memory between runs: the host stores every state the tracker hands it and
/// gives the last one back to the next tracker it creates.
struct KSTRACKER_EXPORT AppMetricaState
{
    AppMetricaState();
    AppMetricaState(const AppMetricaState &other);
    AppMetricaState(AppMetricaState &&other) noexcept;
    AppMetricaState &operator=(const AppMetricaState &other);
    AppMetricaState &operator=(AppMetricaState &&other) noexcept;
    ~AppMetricaState();

    /// SHA-256 (hex) of the configuration this state was obtained with.
    QString startupStateKeyHash;
    /// Installation identifier, 32 hex digits.
    QString uuid;
    /// Issued by the start-up exchange.
    QString deviceId;
    /// Base address of the report endpoint, issued by the start-up exchange.
    QString reportHost;
    /// Seconds since the epoch of the last successful start-up exchange; 0 when none.
    qint64 startupUpdatedAt = 0;
    /// Number of the last report posted.
    qint64 requestId = 0;
    /// Milliseconds since the epoch at which the current tracker was created.
    qint64 sessionId = 0;
    /// Number of the last event reported from this installation.
    qint64 globalEventNumber = 0;
};

} // namespace ks::tracker

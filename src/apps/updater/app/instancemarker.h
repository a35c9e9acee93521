#pragma once

#include <QtCore/QString>

#include <memory>

namespace desktop {
class SharedMarker;
}

namespace ks::updater {

/// The markers by which the programs of the system see each other run: a one-byte shared
/// memory segment that exists while a process holds it, tested and created under a named
/// semaphore so that two processes never do it at the same moment. The client and the
/// updater share one marker (either holds it while it runs); the watchdog has its own.
class InstanceMarker
{
public:
    static const QString ClientSemaphoreKey;
    static const QString ClientSegmentKey;
    static const QString WatchdogSemaphoreKey;
    static const QString WatchdogSegmentKey;

    enum class Kind { Client, Watchdog };

    explicit InstanceMarker(Kind kind);
    InstanceMarker(const QString &semaphoreKey, const QString &segmentKey);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker &) = delete;
    InstanceMarker &operator=(const InstanceMarker &) = delete;

    /// True when another process holds the marker; otherwise this object takes it and
    /// holds it until it is destroyed.
    bool Lock();
    /// Whether any process holds the marker; nothing is taken.
    bool IsHeld() const;

private:
    std::unique_ptr<desktop::SharedMarker> m_marker;
};

} // namespace ks::updater

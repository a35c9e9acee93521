#pragma once

#include <QtCore/QString>

#include <memory>

namespace desktop {
class SharedMarker;
}

namespace ks::installer {

/// The markers by which the client and the watchdog of this user show that they run: a
/// one-byte shared-memory segment guarded by a system semaphore, the keys carrying the
/// user's id as the watchdog's and the client's own markers do.
class InstanceMarkers
{
public:
    static QString ClientSemaphoreKey();
    static QString ClientSegmentKey();
    static QString WatchdogSemaphoreKey();
    static QString WatchdogSegmentKey();

    /// Whether some process holds the watchdog's segment.
    static bool IsWatchdogRunning();
};

/// The client's marker, held by the installer while it replaces the client so that no
/// client starts meanwhile.
class ClientLock
{
public:
    enum Result { Locked, TakenByClient, Failed };

    ClientLock();
    ~ClientLock();
    ClientLock(const ClientLock &) = delete;
    ClientLock &operator=(const ClientLock &) = delete;

    /// Takes the client's segment unless a client holds it. A segment that can be neither
    /// attached nor created is a failure, not a running client.
    Result TryLock();
    bool IsLocked() const { return m_locked; }

private:
    std::unique_ptr<desktop::SharedMarker> m_marker;
    bool m_locked = false;
};

} // namespace ks::installer

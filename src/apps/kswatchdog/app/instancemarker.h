#pragma once

#include <memory>

#include <QtCore/QString>

namespace desktop {
class SharedMarker;
}

namespace ks::watchdog {

/// A one-byte shared-memory segment under a system semaphore that tells the installer and
/// the updater that a watchdog of this user runs. The keys carry the user's id.
class InstanceMarker
{
public:
    InstanceMarker(const QString &semaphoreKey, const QString &sharedMemoryKey);
    ~InstanceMarker();

    /// Attaches to the marker or creates it; true when another process held it already.
    bool Acquire();
    /// Whether this process holds the marker segment (created or attached).
    bool IsHeld() const;

    /// The key with the current user's id appended.
    static QString UserKey(const QString &key);

private:
    std::unique_ptr<desktop::SharedMarker> m_marker;
};

} // namespace ks::watchdog

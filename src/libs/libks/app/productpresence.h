#pragma once

#include <QtCore/QString>

#include <memory>

#include "libks/libks_export.h"

namespace desktop {
class SharedMarker;
}

namespace ks::app {

/// The marker by which the client, the installer and the updater see each other run: a
/// one-byte shared-memory segment, tested and created under a system semaphore. The keys
/// carry the user's id, as the installer's and the watchdog's markers do, so that the users
/// of one machine never see each other's client.
class LIBKS_EXPORT ProductPresence
{
public:
    ProductPresence();
    ~ProductPresence();
    ProductPresence(const ProductPresence &) = delete;
    ProductPresence &operator=(const ProductPresence &) = delete;

    static QString SemaphoreKey();
    static QString SegmentKey();

    /// Attaches to the marker, or creates it when no process holds it; true when another
    /// process held it already. Either way this object stays attached until destroyed.
    bool Acquire();

private:
    std::unique_ptr<desktop::SharedMarker> m_marker;
};

} // namespace ks::app

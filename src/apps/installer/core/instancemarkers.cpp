/*
 * Builds the per-user keys of the client's and the watchdog's markers, then either tests a marker
 * (IsWatchdogRunning) or holds it (ClientLock).
 */
#include "core/instancemarkers.h"

#include "common/logger/logger.h"
#include "desktop/sharedmarker.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

namespace {

QString UserKey(const char *key)
{
    return desktop::SharedMarker::UserKey(QLatin1String(key));
}

} // namespace

QString InstanceMarkers::ClientSemaphoreKey()
{
    return UserKey(KS_CLIENT_SEMAPHORE_KEY);
}

QString InstanceMarkers::ClientSegmentKey()
{
    return UserKey(KS_CLIENT_SEGMENT_KEY);
}

QString InstanceMarkers::WatchdogSemaphoreKey()
{
    return UserKey(KS_WATCHDOG_SEMAPHORE_KEY);
}

QString InstanceMarkers::WatchdogSegmentKey()
{
    return UserKey(KS_WATCHDOG_SEGMENT_KEY);
}

bool InstanceMarkers::IsWatchdogRunning()
{
    return desktop::SharedMarker(WatchdogSemaphoreKey(), WatchdogSegmentKey()).IsHeld();
}

ClientLock::ClientLock() = default;

// Defined here, where SharedMarker is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ClientLock::~ClientLock() = default;

ClientLock::Result ClientLock::TryLock()
{
    // A repeated call keeps the marker already held instead of replacing it.
    if (m_locked)
        return Locked;
    m_marker = std::make_unique<desktop::SharedMarker>(
        InstanceMarkers::ClientSemaphoreKey(), InstanceMarkers::ClientSegmentKey());
    switch (m_marker->Acquire()) {
    case desktop::SharedMarker::State::HeldElsewhere:
        return TakenByClient;
    case desktop::SharedMarker::State::Failed:
        LOG_CRIT() << "Can't create the client's instance marker: " << m_marker->ErrorString();
        // Dropped on failure, so that the next call starts with a new marker.
        m_marker.reset();
        return Failed;
    case desktop::SharedMarker::State::Created:
        break;
    }
    m_locked = true;
    return Locked;
}

} // namespace ks::installer

#include "core/instancemarkers.h"

#include "common/logger/logger.h"
#include "desktop/sharedmarker.h"

KS_LOG_CATEGORY("installer")

namespace ks::installer {

namespace {

QString UserKey(const char *key)
{
    return desktop::SharedMarker::UserKey(QLatin1String(key));
}

} // namespace

QString InstanceMarkers::ClientSemaphoreKey()
{
    return UserKey("Kavro-Solvek-{08E4B828-28BA-4FC5-AA46-D8CFFF46ACE9}");
}

QString InstanceMarkers::ClientSegmentKey()
{
    return UserKey("Kavro-Solvek-{11BA3141-FA8A-4E67-B176-8467F290049F}");
}

QString InstanceMarkers::WatchdogSemaphoreKey()
{
    return UserKey("Kavro-Solvek-{35341DD7-8180-48F7-9C91-127AC812D8B8}");
}

QString InstanceMarkers::WatchdogSegmentKey()
{
    return UserKey("Kavro-Solvek-{C2BB2F08-0D6B-44D5-A922-785EB401B1CE}");
}

bool InstanceMarkers::IsWatchdogRunning()
{
    return desktop::SharedMarker(WatchdogSemaphoreKey(), WatchdogSegmentKey()).IsHeld();
}

ClientLock::ClientLock() = default;

ClientLock::~ClientLock() = default;

ClientLock::Result ClientLock::TryLock()
{
    if (m_locked)
        return Locked;
    m_marker = std::make_unique<desktop::SharedMarker>(
        InstanceMarkers::ClientSemaphoreKey(), InstanceMarkers::ClientSegmentKey());
    switch (m_marker->Acquire()) {
    case desktop::SharedMarker::State::HeldElsewhere:
        return TakenByClient;
    case desktop::SharedMarker::State::Failed:
        LOG_CRIT() << "Can't create the client's instance marker: " << m_marker->ErrorString();
        m_marker.reset();
        return Failed;
    case desktop::SharedMarker::State::Created:
        break;
    }
    m_locked = true;
    return Locked;
}

} // namespace ks::installer

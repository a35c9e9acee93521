#include "app/instancemarker.h"

#include "desktop/sharedmarker.h"

namespace ks::updater {

namespace {

// The user's id ends every key, as in the client's, the installer's and the watchdog's own.
QString UserKey(const char *key)
{
    return desktop::SharedMarker::UserKey(QLatin1String(key));
}

} // namespace

const QString InstanceMarker::ClientSemaphoreKey =
    UserKey("Kavro-Solvek-{08E4B828-28BA-4FC5-AA46-D8CFFF46ACE9}");
const QString InstanceMarker::ClientSegmentKey =
    UserKey("Kavro-Solvek-{11BA3141-FA8A-4E67-B176-8467F290049F}");
const QString InstanceMarker::WatchdogSemaphoreKey =
    UserKey("Kavro-Solvek-{35341DD7-8180-48F7-9C91-127AC812D8B8}");
const QString InstanceMarker::WatchdogSegmentKey =
    UserKey("Kavro-Solvek-{C2BB2F08-0D6B-44D5-A922-785EB401B1CE}");

InstanceMarker::InstanceMarker(const QString &semaphoreKey, const QString &segmentKey)
    : m_marker(std::make_unique<desktop::SharedMarker>(semaphoreKey, segmentKey))
{
}

InstanceMarker::~InstanceMarker() = default;

InstanceMarker::InstanceMarker(Kind kind)
    : InstanceMarker(kind == Kind::Client ? ClientSemaphoreKey : WatchdogSemaphoreKey,
          kind == Kind::Client ? ClientSegmentKey : WatchdogSegmentKey)
{
}

bool InstanceMarker::Lock()
{
    if (m_marker->Acquire() != desktop::SharedMarker::State::HeldElsewhere)
        return false;
    m_marker->Release();
    return true;
}

bool InstanceMarker::IsHeld() const
{
    return m_marker->IsHeld();
}

} // namespace ks::updater

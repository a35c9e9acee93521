/*
 * Names the client's and the watchdog's markers and puts Lock and IsHeld on top of the shared
 * marker object that does the work. Lock takes the marker, IsHeld only asks.
 */
#include "app/instancemarker.h"

#include "desktop/sharedmarker.h"
#include "ksidentity/identity.h"

namespace ks::updater {

namespace {

// The user's id ends every key, as in the client's, the installer's and the watchdog's own.
QString UserKey(const char *key)
{
    return desktop::SharedMarker::UserKey(QLatin1String(key));
}

} // namespace

const QString InstanceMarker::ClientSemaphoreKey = UserKey(KS_CLIENT_SEMAPHORE_KEY);
const QString InstanceMarker::ClientSegmentKey = UserKey(KS_CLIENT_SEGMENT_KEY);
const QString InstanceMarker::WatchdogSemaphoreKey = UserKey(KS_WATCHDOG_SEMAPHORE_KEY);
const QString InstanceMarker::WatchdogSegmentKey = UserKey(KS_WATCHDOG_SEGMENT_KEY);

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

// The result reads the other way round from most lock calls: true means someone else has it. Every
// state but HeldElsewhere gives false, and the caller goes on. The marker is released before true
// is returned, so a refused caller keeps no part in it.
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

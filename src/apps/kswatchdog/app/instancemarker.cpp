/*
 * Wraps desktop::SharedMarker, turning both keys into the user's own before the marker is built.
 */
#include "app/instancemarker.h"

#include "desktop/sharedmarker.h"

namespace ks::watchdog {

InstanceMarker::InstanceMarker(const QString &semaphoreKey, const QString &sharedMemoryKey)
    : m_marker(
          std::make_unique<desktop::SharedMarker>(UserKey(semaphoreKey), UserKey(sharedMemoryKey)))
{
}

// Defined here because unique_ptr needs the complete SharedMarker type to delete it.
InstanceMarker::~InstanceMarker() = default;

QString InstanceMarker::UserKey(const QString &key)
{
    return desktop::SharedMarker::UserKey(key);
}

bool InstanceMarker::Acquire()
{
    // Every other state gives false; IsHeld() tells whether the segment is attached.
    return m_marker->Acquire() == desktop::SharedMarker::State::HeldElsewhere;
}

bool InstanceMarker::IsHeld() const
{
    return m_marker->IsAttached();
}

} // namespace ks::watchdog

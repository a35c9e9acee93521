#include "app/instancemarker.h"

#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include "desktop/processes.h"

namespace ks::watchdog {

InstanceMarker::InstanceMarker(const QString &semaphoreKey, const QString &sharedMemoryKey)
    : m_semaphoreKey(UserKey(semaphoreKey))
    , m_sharedMemoryKey(UserKey(sharedMemoryKey))
{
}

InstanceMarker::~InstanceMarker() = default;

QString InstanceMarker::UserKey(const QString &key)
{
    return key + QLatin1Char('-') + QString::number(desktop::Processes::CurrentUserId());
}

bool InstanceMarker::Acquire()
{
    QSystemSemaphore semaphore(m_semaphoreKey, 1, QSystemSemaphore::Open);
    semaphore.acquire();
    {
        // A segment left by a process that died is gone once its last user detaches.
        QSharedMemory stale(m_sharedMemoryKey);
        stale.attach();
    }
    m_marker = std::make_unique<QSharedMemory>(m_sharedMemoryKey);
    const bool attached = m_marker->attach();
    if (!attached)
        m_marker->create(1, QSharedMemory::ReadWrite);
    semaphore.release();
    return attached;
}

bool InstanceMarker::IsHeld() const
{
    return m_marker && m_marker->isAttached();
}

} // namespace ks::watchdog

#include "core/instancemarkers.h"

#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include "common/logger/logger.h"
#include "desktop/processes.h"

KS_LOG_CATEGORY("installer")

namespace ks::installer {

namespace {

QString UserKey(const char *key)
{
    return QLatin1String(key) + QLatin1Char('-') +
        QString::number(desktop::Processes::CurrentUserId());
}

/// Holds a marker's semaphore for a scope.
class SemaphoreHold
{
public:
    explicit SemaphoreHold(const QString &key)
        : m_semaphore(key, 1, QSystemSemaphore::Open)
    {
        m_acquired = m_semaphore.acquire();
    }
    ~SemaphoreHold()
    {
        if (m_acquired)
            m_semaphore.release();
    }

private:
    QSystemSemaphore m_semaphore;
    bool m_acquired = false;
};

/// A segment left by a process that died goes once its last user detaches.
void DropStale(const QString &key)
{
    QSharedMemory stale(key);
    stale.attach();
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
    SemaphoreHold hold(WatchdogSemaphoreKey());
    DropStale(WatchdogSegmentKey());
    QSharedMemory segment(WatchdogSegmentKey());
    return segment.attach(QSharedMemory::ReadWrite);
}

ClientLock::ClientLock() = default;

ClientLock::~ClientLock() = default;

ClientLock::Result ClientLock::TryLock()
{
    if (m_locked)
        return Locked;
    SemaphoreHold hold(InstanceMarkers::ClientSemaphoreKey());
    DropStale(InstanceMarkers::ClientSegmentKey());
    m_segment = std::make_unique<QSharedMemory>(InstanceMarkers::ClientSegmentKey());
    if (m_segment->attach(QSharedMemory::ReadWrite))
        return TakenByClient;
    if (!m_segment->create(1, QSharedMemory::ReadWrite)) {
        LOG_CRIT() << "Can't create the client's instance marker: " << m_segment->errorString();
        m_segment.reset();
        return Failed;
    }
    m_locked = true;
    return Locked;
}

} // namespace ks::installer

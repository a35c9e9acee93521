#include "app/instancemarker.h"

#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include "desktop/processes.h"

namespace ks::updater {

namespace {

/// Holds the marker's semaphore for a scope.
class SemaphoreLock
{
public:
    explicit SemaphoreLock(const QString &key)
        : m_semaphore(key, 1, QSystemSemaphore::Open)
    {
        m_acquired = m_semaphore.acquire();
    }
    ~SemaphoreLock()
    {
        if (m_acquired)
            m_semaphore.release();
    }

private:
    QSystemSemaphore m_semaphore;
    bool m_acquired = false;
};

/// A segment left by a process that ended without detaching goes when the last handle
/// detaches; attaching and dropping a handle clears such a leftover.
void DropStaleSegment(const QString &key)
{
    QSharedMemory probe(key);
    probe.attach();
}

// The user's id ends every key, as in the client's, the installer's and the watchdog's own.
QString UserKey(const char *key)
{
    return QLatin1String(key) + QLatin1Char('-') +
        QString::number(desktop::Processes::CurrentUserId());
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
    : m_semaphoreKey(semaphoreKey)
    , m_segmentKey(segmentKey)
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
    SemaphoreLock lock(m_semaphoreKey);
    DropStaleSegment(m_segmentKey);
    m_segment = std::make_unique<QSharedMemory>(m_segmentKey);
    if (m_segment->attach(QSharedMemory::ReadWrite)) {
        m_segment.reset();
        return true;
    }
    m_segment->create(1, QSharedMemory::ReadWrite);
    return false;
}

bool InstanceMarker::IsHeld() const
{
    SemaphoreLock lock(m_semaphoreKey);
    DropStaleSegment(m_segmentKey);
    QSharedMemory segment(m_segmentKey);
    return segment.attach(QSharedMemory::ReadWrite);
}

} // namespace ks::updater

#include "desktop/sharedmarker.h"

#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include "desktop/processes.h"

namespace desktop {

namespace {

/// Holds the marker's semaphore for a scope.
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

/// A segment left by a process that died goes once its last user detaches: attaching and
/// dropping a handle clears such a leftover.
void DropStale(const QString &key)
{
    QSharedMemory stale(key);
    stale.attach();
}

} // namespace

SharedMarker::SharedMarker(const QString &semaphoreKey, const QString &segmentKey)
    : m_semaphoreKey(semaphoreKey)
    , m_segmentKey(segmentKey)
{
}

SharedMarker::~SharedMarker() = default;

QString SharedMarker::UserKey(const QString &key)
{
    return key + QLatin1Char('-') + QString::number(Processes::CurrentUserId());
}

SharedMarker::State SharedMarker::Acquire()
{
    SemaphoreHold hold(m_semaphoreKey);
    DropStale(m_segmentKey);
    m_segment = std::make_unique<QSharedMemory>(m_segmentKey);
    if (m_segment->attach(QSharedMemory::ReadWrite))
        return State::HeldElsewhere;
    if (m_segment->create(1, QSharedMemory::ReadWrite))
        return State::Created;
    m_error = m_segment->errorString();
    m_segment.reset();
    return State::Failed;
}

void SharedMarker::Release()
{
    m_segment.reset();
}

bool SharedMarker::IsAttached() const
{
    return m_segment && m_segment->isAttached();
}

bool SharedMarker::IsHeld() const
{
    SemaphoreHold hold(m_semaphoreKey);
    DropStale(m_segmentKey);
    QSharedMemory segment(m_segmentKey);
    return segment.attach(QSharedMemory::ReadWrite);
}

QString SharedMarker::ErrorString() const
{
    return m_error;
}

} // namespace desktop

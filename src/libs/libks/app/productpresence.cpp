#include "libks/app/productpresence.h"

#include <QtCore/QSharedMemory>
#include <QtCore/QSystemSemaphore>

#include "desktop/processes.h"

namespace ks::app {

namespace {

QString UserKey(const char *key)
{
    return QLatin1String(key) + QLatin1Char('-') +
        QString::number(desktop::Processes::CurrentUserId());
}

} // namespace

ProductPresence::ProductPresence() = default;

ProductPresence::~ProductPresence() = default;

QString ProductPresence::SemaphoreKey()
{
    return UserKey("Kavro-Solvek-{08E4B828-28BA-4FC5-AA46-D8CFFF46ACE9}");
}

QString ProductPresence::SegmentKey()
{
    return UserKey("Kavro-Solvek-{11BA3141-FA8A-4E67-B176-8467F290049F}");
}

bool ProductPresence::Acquire()
{
    QSystemSemaphore guard(SemaphoreKey(), 1, QSystemSemaphore::Open);
    const bool guarded = guard.acquire();
    {
        // Drops a segment a crashed process left behind: it goes with its last user.
        QSharedMemory stale(SegmentKey());
        stale.attach(QSharedMemory::ReadWrite);
    }
    m_segment = std::make_unique<QSharedMemory>(SegmentKey());
    const bool held = m_segment->attach(QSharedMemory::ReadWrite);
    if (!held)
        m_segment->create(1, QSharedMemory::ReadWrite);
    if (guarded)
        guard.release();
    return held;
}

} // namespace ks::app

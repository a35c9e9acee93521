/*
 * Plays a headset in memory: a test queues reports with a due time, read() hands them out as a
 * blocking device would, and write() records what was sent. One mutex guards the state shared by
 * the test and the reading thread, and a wait condition wakes a blocked read when a report is
 * queued.
 */
#include "fakeheadset.h"

#include <algorithm>
#include <cstring>

namespace kstest {

FakeHeadset::FakeHeadset(const QByteArray &descriptor)
    : m_descriptor(descriptor)
{
    m_clock.start();
}

QByteArray FakeHeadset::descriptor() const
{
    QMutexLocker lock(&m_mutex);
    // An empty array stands for a descriptor that could not be read.
    return m_descriptorFails ? QByteArray() : m_descriptor;
}

void FakeHeadset::setDescriptorFails(bool fails)
{
    QMutexLocker lock(&m_mutex);
    m_descriptorFails = fails;
}

void FakeHeadset::push(const QByteArray &report, int afterMs)
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    // Delays add up while reports are waiting: pushing with 50 and then 30 ms at time 0 makes them
    // due at 50 and 80.
    const qint64 base = m_pending.isEmpty() ? now : std::max(now, m_pending.last().dueMs);
    m_pending.append({ report, base + afterMs });
    m_arrived.wakeAll();
}

void FakeHeadset::setWriteAnswer(const QByteArray &answer)
{
    QMutexLocker lock(&m_mutex);
    m_writeAnswer = answer;
}

QList<QByteArray> FakeHeadset::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

QList<QByteArray> FakeHeadset::takeWrites()
{
    QMutexLocker lock(&m_mutex);
    // Hands over the list and empties it, so the next call returns later writes alone.
    return std::exchange(m_writes, {});
}

QList<int> FakeHeadset::readTimeouts() const
{
    QMutexLocker lock(&m_mutex);
    return m_readTimeouts;
}

int FakeHeadset::openConnections() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

int FakeHeadset::read(unsigned char *buffer, size_t length, int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    m_readTimeouts.append(timeoutMs);
    // A negative timeout counts as 0, so it polls and does not wait for ever.
    const qint64 deadline = m_clock.elapsed() + std::max(timeoutMs, 0);
    for (;;) {
        const qint64 now = m_clock.elapsed();
        if (!m_pending.isEmpty() && m_pending.first().dueMs <= now) {
            const QByteArray report = m_pending.takeFirst().report;
            // A report longer than the buffer is cut, and its rest is lost because it has already
            // left the queue.
            const size_t count = std::min(length, size_t(report.size()));
            std::memcpy(buffer, report.constData(), count);
            return int(count);
        }
        if (now >= deadline)
            return 0;
        qint64 wake = deadline;
        if (!m_pending.isEmpty())
            wake = std::min(wake, m_pending.first().dueMs);
        // Waiting releases the mutex, so others can queue reports meanwhile. The loop then checks
        // again, as a wake-up may come early.
        m_arrived.wait(&m_mutex, QDeadlineTimer(std::max<qint64>(wake - now, 1)));
    }
}

int FakeHeadset::write(const unsigned char *data, size_t length)
{
    QMutexLocker lock(&m_mutex);
    m_writes.append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)));
    if (!m_writeAnswer.isEmpty()) {
        // The answer goes ahead of queued reports and is due at once, so the next read returns it.
        m_pending.prepend({ m_writeAnswer, m_clock.elapsed() });
        m_arrived.wakeAll();
    }
    return int(length);
}

void FakeHeadset::opened()
{
    QMutexLocker lock(&m_mutex);
    ++m_open;
}

void FakeHeadset::closed()
{
    QMutexLocker lock(&m_mutex);
    --m_open;
}

} // namespace kstest

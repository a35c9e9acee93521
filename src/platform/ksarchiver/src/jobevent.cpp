/*
 * Thins a worker's byte counts into events on the job's promise: Started sets the total and step
 * that Advance relies on, so it comes first.
 */
#include "jobevent.h"

namespace ks::archiver::detail {

namespace {
// At most about this many progress events per job.
constexpr quint64 kProgressSteps = 200;
} // namespace

void JobReporter::Started(quint64 total)
{
    m_total = total;
    // Totals under 200 divide to 0, hence the minimum of 1; a total of 1000 gives 5.
    m_step = qMax<quint64>(1, total / kProgressSteps);
    JobEvent event;
    event.kind = JobEvent::Started;
    event.total = total;
    Add(event);
}

void JobReporter::Advance(quint64 bytes)
{
    m_current += bytes;
    // At step 5, 3 bytes stay unreported and 3 more send 6; reaching the total is sent however
    // small the rest.
    if (m_current - m_reported < m_step && m_current != m_total)
        return;
    m_reported = m_current;
    JobEvent event;
    event.kind = JobEvent::Progress;
    event.current = m_current;
    // Keeps current from exceeding total when more bytes arrive than were announced.
    event.total = qMax(m_total, m_current);
    Add(event);
}

void JobReporter::Skip(const QString &name)
{
    JobEvent event;
    event.kind = JobEvent::Skip;
    event.name = name;
    Add(event);
}

void JobReporter::Done(int result)
{
    JobEvent event;
    event.kind = JobEvent::Done;
    event.result = result;
    Add(event);
}

void JobReporter::Add(const JobEvent &event)
{
    m_promise.addResult(event);
}

} // namespace ks::archiver::detail

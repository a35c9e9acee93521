/*
 * Puts itself in as the process logger when built and puts the previous one back when destroyed;
 * in between it copies messages up to its level into a list that the mutex guards for both the
 * writer and the readers.
 */
#include "support/capturinglogger.h"

namespace kstest {

CapturingLogger::CapturingLogger(int level)
    : m_level(level)
    , m_previous(common::logger::SetLogger(this))
{
}

CapturingLogger::~CapturingLogger()
{
    // Instances must end in reverse order of creation, since each puts back the one it displaced.
    common::logger::SetLogger(m_previous);
}

QList<CapturingLogger::Record> CapturingLogger::records() const
{
    QMutexLocker lock(&m_mutex);
    return m_records;
}

QList<CapturingLogger::Record> CapturingLogger::find(const QString &fragment) const
{
    QMutexLocker lock(&m_mutex);
    QList<Record> found;
    for (const Record &r : m_records)
        if (r.text.contains(fragment))
            found.append(r);
    return found;
}

void CapturingLogger::clear()
{
    QMutexLocker lock(&m_mutex);
    m_records.clear();
}

void CapturingLogger::Log(const common::logger::IMessage *message)
{
    if (message->Level() > m_level)
        return;
    const char *const *category = message->Category();
    // Built before the lock, so the mutex covers only the append.
    Record record { message->Level(),
        category && *category ? QString::fromUtf8(*category) : QString(), *message->Text(),
        message->File() ? QString::fromUtf8(message->File()) : QString(), message->Line() };
    QMutexLocker lock(&m_mutex);
    m_records.append(record);
}

} // namespace kstest

#pragma once

#include <QtCore/QPromise>
#include <QtCore/QString>

namespace ks::archiver::detail {

/// What a worker reports to its archiver; results of the job's future, delivered in order.
struct JobEvent
{
    enum Kind { Started, Progress, Skip, Done };

    Kind kind = Done;
    quint64 current = 0;
    quint64 total = 0;
    int result = 0;
    QString name;
};

/// The worker's side of the reporting: keeps the number of progress events small, so that
/// the future's result store stays small however many blocks a job writes.
class JobReporter
{
public:
    explicit JobReporter(QPromise<JobEvent> &promise)
        : m_promise(promise)
    {
    }

    bool IsCanceled() const { return m_promise.isCanceled(); }
    void Started(quint64 total);
    /// Adds done bytes; reported when a step of the total has passed, and at the end.
    void Advance(quint64 bytes);
    void Skip(const QString &name);
    void Done(int result);

private:
    void Add(const JobEvent &event);

    QPromise<JobEvent> &m_promise;
    quint64 m_total = 0;
    quint64 m_current = 0;
    quint64 m_reported = 0;
    quint64 m_step = 1;
};

} // namespace ks::archiver::detail

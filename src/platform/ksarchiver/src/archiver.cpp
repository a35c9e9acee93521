/*
 * Starts one packing or unpacking job at a time on the global thread pool and turns its events
 * into signals. Compress and Extract check their arguments, copy the current settings into a
 * request and hand the future to Start, which watches it. HandleResults replays the events in
 * order; HandleJobEnd steps in when a job ended without a delivered Done. Both share the finished
 * flag, so a job emits finished once, and IsRunning is false by the time that signal goes out.
 */
#include "ksarchiver/archiver.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThreadPool>

#include "compressjob.h"
#include "extractjob.h"
#include "logging.h"

namespace ks::archiver {

using detail::JobEvent;

struct Archiver::Private
{
    bool recursive = true;
    bool abortOnErrors = false;
    quint64 maxUnpackedSize = DefaultMaxUnpackedSize;
    quint64 freeSpaceReserve = DefaultFreeSpaceReserve;
    // Null until the first job, then a child of the archiver that outlives its job until Start
    // replaces it.
    QFutureWatcher<JobEvent> *watcher = nullptr;
    // Results of the running job handled so far.
    int handled = 0;
    // The job's finished has been emitted (or the job was never started).
    bool finished = true;
};

Archiver::Archiver(QObject *parent, bool recursive)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->recursive = recursive;
}

Archiver::~Archiver()
{
    // The worker notices on its next block and removes what it wrote; nobody waits for it.
    if (d->watcher)
        d->watcher->future().cancel();
}

bool Archiver::Recursive() const
{
    return d->recursive;
}

void Archiver::SetAbortOnErrors(bool abort)
{
    d->abortOnErrors = abort;
}

bool Archiver::AbortOnErrors() const
{
    return d->abortOnErrors;
}

// Read when Extract builds its request, so a running job keeps the limit it started with.
void Archiver::SetMaxUnpackedSize(quint64 bytes)
{
    d->maxUnpackedSize = bytes;
}

void Archiver::SetFreeSpaceReserve(quint64 bytes)
{
    d->freeSpaceReserve = bytes;
}

quint64 Archiver::FreeSpaceReserve() const
{
    return d->freeSpaceReserve;
}

quint64 Archiver::MaxUnpackedSize() const
{
    return d->maxUnpackedSize;
}

bool Archiver::IsRunning() const
{
    return !d->finished;
}

bool Archiver::Compress(const QString &firstFolder, const QString &secondFolder,
    const QString &thirdFolder, const QString &wildcards, const QString &archivePath,
    const QString &excludedWildcards, int format)
{
    if (IsRunning()) {
        qCWarning(lcArchiver) << "A job runs already; not packing" << archivePath;
        return false;
    }
    if (format != Zip) {
        qCWarning(lcArchiver) << "Unknown archive format" << format;
        return false;
    }
    detail::CompressRequest request;
    request.folders = QStringList { firstFolder, secondFolder, thirdFolder };
    // A null and an empty string compare equal in Qt, so both kinds of unused folder argument go.
    request.folders.removeAll(QString());
    if (request.folders.isEmpty() || archivePath.isEmpty()) {
        qCWarning(lcArchiver) << "Nothing to pack into" << archivePath;
        return false;
    }
    request.wildcards = wildcards;
    request.excludedWildcards = excludedWildcards;
    // Made absolute here, so a later change of the working directory cannot redirect the job.
    request.archivePath = QFileInfo(archivePath).absoluteFilePath();
    request.recursive = d->recursive;
    request.abortOnErrors = d->abortOnErrors;
    Start(QtConcurrent::run(QThreadPool::globalInstance(), &detail::RunCompress, request));
    return true;
}

bool Archiver::Extract(
    const QString &archivePath, const QString &destinationFolder, const QString &wildcards)
{
    if (IsRunning()) {
        qCWarning(lcArchiver) << "A job runs already; not unpacking" << archivePath;
        return false;
    }
    // The archive must be an existing file, while the destination may be missing: the job creates
    // it.
    if (!QFileInfo(archivePath).isFile() || destinationFolder.isEmpty()) {
        qCWarning(lcArchiver) << "Can't unpack" << archivePath << "into" << destinationFolder;
        return false;
    }
    detail::ExtractRequest request;
    request.archivePath = QFileInfo(archivePath).absoluteFilePath();
    request.destination = QFileInfo(destinationFolder).absoluteFilePath();
    request.wildcards = wildcards;
    request.abortOnErrors = d->abortOnErrors;
    request.maxUnpackedSize = d->maxUnpackedSize;
    request.freeSpaceReserve = d->freeSpaceReserve;
    Start(QtConcurrent::run(QThreadPool::globalInstance(), &detail::RunExtract, request));
    return true;
}

void Archiver::Abort()
{
    // A running job implies a watcher, because Start sets it before it clears finished.
    if (IsRunning())
        d->watcher->future().cancel();
}

void Archiver::Start(const QFuture<JobEvent> &future)
{
    // Deleting the old watcher also drops a finished signal it has yet to deliver, which
    // HandleJobEnd would otherwise take for the end of the new job.
    delete d->watcher;
    d->watcher = new QFutureWatcher<JobEvent>(this);
    d->handled = 0;
    d->finished = false;
    // Connected before setFuture, since a fast job may already have results or even be over by
    // then.
    connect(d->watcher, &QFutureWatcherBase::resultsReadyAt, this,
        [this](int, int end) { HandleResults(end); });
    connect(d->watcher, &QFutureWatcherBase::finished, this, &Archiver::HandleJobEnd);
    d->watcher->setFuture(future);
}

void Archiver::HandleResults(int end)
{
    const QFuture<JobEvent> future = d->watcher->future();
    // The end is exclusive: with 3 handled and an end of 5, results 3 and 4 are delivered.
    // Counting in handled keeps a result from being delivered twice.
    while (!d->finished && d->handled < end) {
        const JobEvent event = future.resultAt(d->handled++);
        switch (event.kind) {
        case JobEvent::Started:
            emit started();
            break;
        case JobEvent::Progress:
            emit progress(event.current, event.total);
            break;
        case JobEvent::Skip:
            emit skip(event.name);
            break;
        case JobEvent::Done:
            d->finished = true;
            // The receiver may delete this archiver: nothing of it is touched afterwards.
            emit finished(event.result);
            return;
        }
    }
}

void Archiver::HandleJobEnd()
{
    if (d->finished)
        return;
    // After Abort the remaining results are not delivered; a job that was done already
    // still reports its own outcome.
    const QFuture<JobEvent> future = d->watcher->future();
    // Stands when the worker left no Done, as after a cancel that came before its first event.
    int result = Aborted;
    const int count = future.resultCount();
    if (count > 0 && future.resultAt(count - 1).kind == JobEvent::Done)
        result = future.resultAt(count - 1).result;
    d->finished = true;
    emit finished(result);
}

} // namespace ks::archiver

#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksarchiver/ksarchiver_export.h"

template<typename T>
class QFuture;

namespace ks::archiver {

namespace detail {
struct JobEvent;
}

/// Result codes of a job, carried by Archiver::finished.
enum Result : int {
    Success = 0,
    /// Abort() was called; nothing of the job's output is left.
    Aborted = 1,
    /// No folder to pack, an empty archive path or a missing archive.
    InvalidArguments = 2,
    /// A file to pack could not be read (with abort on errors).
    SourceError = 3,
    /// The archive could not be created or written.
    ArchiveWriteError = 4,
    /// The archive could not be opened or read, or is not an archive.
    ArchiveReadError = 5,
    /// An entry would land outside the destination folder; nothing was extracted.
    UnsafeEntry = 6,
    /// An extracted file could not be written (with abort on errors).
    EntryWriteError = 7,
    /// The archive unpacks to more than the unpacked size limit; nothing is left of it.
    TooLarge = 8,
    /// Unpacking would leave the destination's disk with less than the free-space reserve;
    /// nothing was written.
    NoSpace = 9,
};

/// Archive formats of Compress.
enum Format : int {
    Zip = 1,
};

/// One packing or unpacking job at a time, run on Qt's global thread pool. Every started job
/// emits started, any number of progress (and skip), and exactly one finished, all queued to
/// the archiver's thread. Deleting the archiver while a job runs aborts the job without
/// waiting: the worker notices within one block, removes what it wrote and emits nothing.
class KSARCHIVER_EXPORT Archiver : public QObject
{
    Q_OBJECT

public:
    /// With recursive, Compress also packs the matching files of sub-folders.
    explicit Archiver(QObject *parent = nullptr, bool recursive = true);
    ~Archiver() override;

    bool Recursive() const;
    /// With true, the first file that cannot be read or written ends the job with an error;
    /// with false (the default) it is reported by skip and the job goes on.
    void SetAbortOnErrors(bool abort);
    bool AbortOnErrors() const;

    static constexpr quint64 DefaultMaxUnpackedSize = quint64(2) << 30;
    /// The bytes an archive may unpack to, counted over the files Extract writes: an archive
    /// that declares more is refused before anything is written, one that writes more is
    /// stopped and removed again.
    void SetMaxUnpackedSize(quint64 bytes);
    quint64 MaxUnpackedSize() const;
    /// An archive may also unpack to no more than this many times its own size (and always
    /// to MinRatioLimit): a small archive of zeros must not fill the disk.
    static constexpr quint64 MaxCompressionRatio = 100;
    static constexpr quint64 MinRatioLimit = quint64(1) << 20;
    /// What Extract leaves free on the destination's disk, counted over the sizes the
    /// archive declares; an archive that would take more is refused before anything is written.
    static constexpr quint64 DefaultFreeSpaceReserve = quint64(64) << 20;
    void SetFreeSpaceReserve(quint64 bytes);
    quint64 FreeSpaceReserve() const;

    /// Packs the files of up to three folders (empty ones are left out, missing ones are
    /// empty) whose names match one of the ";"-separated wildcards and none of the
    /// ";"-separated excluded wildcards into a new archive at archivePath. Each folder's files
    /// go under the folder's own name in the archive. The archive appears whole on success
    /// and not at all otherwise; an existing file at that path is replaced. False, with
    /// nothing emitted, when a job runs already, the format is unknown or nothing is given.
    bool Compress(const QString &firstFolder, const QString &secondFolder,
        const QString &thirdFolder, const QString &wildcards, const QString &archivePath,
        const QString &excludedWildcards, int format);
    /// Unpacks the archive into the destination folder (created when missing); wildcards
    /// (";"-separated, matched against the entry's path) pick entries, empty means all.
    /// Every entry's path is checked first: an absolute path, a ".." part, or a link or
    /// folder that leads outside the destination, followed as the system follows it with
    /// the links unpacked so far, refuses the whole archive. Files are
    /// replaced whole; on failure or abort the files this job created are removed again.
    bool Extract(
        const QString &archivePath, const QString &destinationFolder, const QString &wildcards);

    bool IsRunning() const;
    /// Stops the running job; finished follows with Aborted.
    void Abort();

signals:
    void started();
    /// Bytes done and bytes in all of the running job.
    void progress(quint64 current, quint64 total);
    /// A file that could not be packed or unpacked, when errors do not abort the job.
    void skip(const QString &fileName);
    void finished(int result);

private:
    void Start(const QFuture<detail::JobEvent> &future);
    void HandleResults(int end);
    void HandleJobEnd();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ks::archiver

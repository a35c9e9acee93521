/*
 * Packs the files of several folders into one zip archive. Run first lists all files with
 * CollectFiles, so that the total is known before the first byte, then streams each file through
 * libarchive block by block. libarchive hands its output to WriteToSaveFile, which puts it into a
 * QSaveFile. The archive gets its final name only once archive_write_close and then commit have
 * succeeded; leaving earlier keeps an older archive of that name as it was.
 */
#include "compressjob.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

#include "filemasks.h"
#include "ksarchiver/archiver.h"
#include "logging.h"

namespace ks::archiver::detail {

namespace {

// Bounds both the memory per file and the data handled between two looks at cancellation: 150000
// bytes go as 65536, 65536 and 18928.
constexpr qint64 kBlockSize = 64 * 1024;

struct ArchiveFree
{
    void operator()(archive *handle) const { archive_write_free(handle); }
};
struct EntryFree
{
    void operator()(archive_entry *entry) const { archive_entry_free(entry); }
};
using WriteHandle = std::unique_ptr<archive, ArchiveFree>;
using EntryHandle = std::unique_ptr<archive_entry, EntryFree>;

struct SourceFile
{
    QString path;
    QString entryName;
    qint64 size = 0;
    QDateTime modified;
};

// libarchive takes -1 as failure and keeps the reason in the handle, so the file's error is stored
// there for the log lines of ZipWriter. A short write counts as failure too.
la_ssize_t WriteToSaveFile(archive *handle, void *client, const void *buffer, size_t length)
{
    auto *file = static_cast<QSaveFile *>(client);
    const qint64 written = file->write(static_cast<const char *>(buffer), qint64(length));
    if (written != qint64(length)) {
        archive_set_error(handle, EIO, "%s", qPrintable(file->errorString()));
        return -1;
    }
    return la_ssize_t(written);
}

/// Folder names as they appear in the archive: each folder's own name, made unique.
QString UniqueLabel(const QString &folder, QSet<QString> &used)
{
    // cleanPath drops a trailing slash, which would leave fileName empty. The root folder has no
    // name even so.
    QString base = QFileInfo(QDir::cleanPath(folder)).fileName();
    if (base.isEmpty())
        base = QStringLiteral("folder");
    QString label = base;
    // Three folders named docs become docs, docs-2 and docs-3.
    for (int n = 2; used.contains(label); ++n)
        label = base + QLatin1Char('-') + QString::number(n);
    used.insert(label);
    return label;
}

// Only files become entries, so an empty folder leaves no trace. Missing folders and repeats of
// the same absolute path are passed over. A folder inside another requested one is no repeat: with
// recursion its files are packed under both labels.
QList<SourceFile> CollectFiles(const CompressRequest &request, quint64 &total)
{
    const FileMasks masks(request.wildcards);
    const FileMasks excluded(request.excludedWildcards);
    const QString archive = QFileInfo(request.archivePath).absoluteFilePath();
    QList<SourceFile> files;
    QSet<QString> labels;
    QSet<QString> seenFolders;
    total = 0;
    for (const QString &folder : request.folders) {
        if (folder.isEmpty())
            continue;
        const QFileInfo folderInfo(folder);
        if (!folderInfo.isDir() || seenFolders.contains(folderInfo.absoluteFilePath()))
            continue;
        seenFolders.insert(folderInfo.absoluteFilePath());
        const QString label = UniqueLabel(folderInfo.absoluteFilePath(), labels);
        const QDir root(folderInfo.absoluteFilePath());
        // Links are left out: they could lead to files outside the folders asked for.
        QDirIterator it(root.absolutePath(), QDir::Files | QDir::NoSymLinks,
            request.recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        QList<SourceFile> folderFiles;
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            // Masks see the bare file name, not the path, and an exclusion beats an inclusion.
            if (!masks.Matches(info.fileName()) || excluded.Matches(info.fileName()))
                continue;
            // The archive being written (and its temporary twin) is never packed into itself.
            if (info.absoluteFilePath().startsWith(archive))
                continue;
            SourceFile file;
            file.path = info.absoluteFilePath();
            // With the label docs, /data/docs/a/b.txt under the root /data/docs becomes
            // docs/a/b.txt.
            file.entryName = label + QLatin1Char('/') + root.relativeFilePath(file.path);
            // A snapshot: the same number goes into total and into the entry's header, even if the
            // file changes before Add reads it.
            file.size = info.size();
            file.modified = info.lastModified();
            folderFiles.append(file);
        }
        // The iterator promises no order. Sorting makes it repeatable within a folder, while the
        // folders keep the order of the request.
        std::sort(folderFiles.begin(), folderFiles.end(),
            [](const SourceFile &a, const SourceFile &b) { return a.entryName < b.entryName; });
        for (const SourceFile &file : folderFiles)
            total += quint64(file.size);
        files += folderFiles;
    }
    return files;
}

// Serves a single Run and refers to the request, which must outlive it.
class ZipWriter
{
public:
    ZipWriter(const CompressRequest &request, JobReporter &reporter)
        : m_request(request)
        , m_reporter(reporter)
        , m_output(request.archivePath)
    {
    }

    /// The result code, or -1 when the job was cancelled.
    int Run()
    {
        quint64 total = 0;
        const QList<SourceFile> files = CollectFiles(m_request, total);
        m_reporter.Started(total);
        if (!Open())
            return ArchiveWriteError;
        for (const SourceFile &file : files) {
            if (m_reporter.IsCanceled())
                return -1;
            const int result = Add(file);
            if (result != Success)
                return result;
        }
        // The last point where a cancel keeps the new archive from replacing an old one.
        if (m_reporter.IsCanceled())
            return -1;
        // Closing writes the zip directory through m_output, so it has to come before commit.
        if (archive_write_close(m_archive.get()) != ARCHIVE_OK) {
            qCWarning(lcArchiver) << "Can't finish archive" << m_request.archivePath << ":"
                                  << archive_error_string(m_archive.get());
            return ArchiveWriteError;
        }
        if (!m_output.commit()) {
            qCWarning(lcArchiver) << "Can't save archive" << m_request.archivePath << ":"
                                  << m_output.errorString();
            return ArchiveWriteError;
        }
        return Success;
    }

private:
    bool Open()
    {
        QDir().mkpath(QFileInfo(m_request.archivePath).absolutePath());
        if (!m_output.open(QIODevice::WriteOnly)) {
            qCWarning(lcArchiver) << "Can't create archive" << m_request.archivePath << ":"
                                  << m_output.errorString();
            return false;
        }
        m_archive.reset(archive_write_new());
        if (!m_archive || archive_write_set_format_zip(m_archive.get()) != ARCHIVE_OK)
            return false;
        // Names are written as UTF-8 whatever the process locale is.
        archive_write_set_format_option(m_archive.get(), "zip", "hdrcharset", "UTF-8");
        // The file is open already and commit ends it, so libarchive gets just the write callback,
        // with m_output as its client pointer.
        if (archive_write_open2(m_archive.get(), &m_output, nullptr, &WriteToSaveFile, nullptr,
                nullptr) != ARCHIVE_OK) {
            qCWarning(lcArchiver) << "Can't start archive" << m_request.archivePath << ":"
                                  << archive_error_string(m_archive.get());
            return false;
        }
        return true;
    }

    int Add(const SourceFile &file)
    {
        QFile source(file.path);
        // Opened before any header is written, so a skipped file leaves nothing in the archive.
        // Its full size still counts as progress, to match the total.
        if (!source.open(QIODevice::ReadOnly)) {
            qCWarning(lcArchiver) << "Can't read" << file.path << ":" << source.errorString();
            if (m_request.abortOnErrors)
                return SourceError;
            m_reporter.Skip(file.path);
            m_reporter.Advance(quint64(file.size));
            return Success;
        }
        EntryHandle entry(archive_entry_new());
        archive_entry_update_pathname_utf8(entry.get(), file.entryName.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), file.size);
        archive_entry_set_mtime(entry.get(), file.modified.toSecsSinceEpoch(), 0);
        if (archive_write_header(m_archive.get(), entry.get()) != ARCHIVE_OK) {
            qCWarning(lcArchiver) << "Can't add" << file.entryName << ":"
                                  << archive_error_string(m_archive.get());
            return ArchiveWriteError;
        }
        // Exactly the size announced: a file that grows meanwhile is cut there, one that
        // shrinks is filled up with zero bytes.
        qint64 left = file.size;
        QByteArray block;
        bool readFailed = false;
        while (left > 0) {
            if (m_reporter.IsCanceled())
                return -1;
            // A failed read and an early end both give an empty block, and from then on nothing
            // more is read. A file listed with 100000 bytes but cut to 70000 gives blocks of 65536
            // and 4464, then 30000 zero bytes.
            block = readFailed ? QByteArray() : source.read(qMin(left, kBlockSize));
            if (block.isEmpty()) {
                readFailed = true;
                block = QByteArray(int(qMin(left, kBlockSize)), '\0');
            }
            if (archive_write_data(m_archive.get(), block.constData(), size_t(block.size())) !=
                la_ssize_t(block.size())) {
                qCWarning(lcArchiver) << "Can't write" << file.entryName << ":"
                                      << archive_error_string(m_archive.get());
                return ArchiveWriteError;
            }
            left -= block.size();
            m_reporter.Advance(quint64(block.size()));
        }
        if (readFailed) {
            qCWarning(lcArchiver) << "File" << file.path << "ended early while packing";
            // The entry has its announced length, so packing can go on; the file is reported as
            // skipped although its entry stays.
            if (m_request.abortOnErrors)
                return SourceError;
            m_reporter.Skip(file.path);
        }
        return Success;
    }

    const CompressRequest &m_request;
    JobReporter &m_reporter;
    QSaveFile m_output;
    // Declared after m_output so that it is destroyed first: freeing an archive still open can
    // close it and call WriteToSaveFile, which needs the file alive.
    WriteHandle m_archive;
};

} // namespace

void RunCompress(QPromise<JobEvent> &promise, const CompressRequest &request)
{
    JobReporter reporter(promise);
    int result = ArchiveWriteError;
    {
        // The writer goes before Done is reported: an uncommitted archive is removed by then.
        ZipWriter writer(request, reporter);
        result = writer.Run();
    }
    // After a cancel no Done is sent; the archiver sees the job end without one and reports
    // Aborted.
    if (result >= 0)
        reporter.Done(result);
}

} // namespace ks::archiver::detail

/*
 * Unpacks an archive into a folder, checking that paths stay inside it and that the data stays
 * within a limit. Run reads the archive twice: Scan checks names and sums sizes before anything is
 * written, and after CheckFreeSpace, Unpack writes the selected entries, with EnsureDirectory
 * making their folders. CheckLinks then looks at the created links once more. Paths are recorded
 * as they are created, so that Rollback can remove them when Unpack or CheckLinks fails or the job
 * is cancelled while unpacking.
 */
#include "extractjob.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStorageInfo>

#include "entrypath.h"
#include "filemasks.h"
#include "ksarchiver/archiver.h"
#include "logging.h"

namespace ks::archiver::detail {

namespace {

// Cancellation and the size limit are checked once per block of at most this size.
constexpr qint64 kBlockSize = 64 * 1024;
// As many links as the system follows in one lookup before it gives up.
constexpr int kMaxLinkHops = 40;
// Reading an entry that fails is the job's own error, not the entry's.
constexpr int kReadFailed = -2;

struct ReadFree
{
    void operator()(archive *handle) const { archive_read_free(handle); }
};

/// One pass over the entries of an archive file.
class ArchiveReader
{
public:
    // A failed allocation and a failed open both leave m_open false. IsOpen has to be asked before
    // Next, which uses the handle unchecked.
    explicit ArchiveReader(const QString &path)
    {
        m_archive.reset(archive_read_new());
        if (!m_archive)
            return;
        archive_read_support_filter_all(m_archive.get());
        archive_read_support_format_all(m_archive.get());
        m_open = archive_read_open_filename(
                     m_archive.get(), QFile::encodeName(path).constData(), 10240) == ARCHIVE_OK;
    }

    bool IsOpen() const { return m_open; }
    archive *Handle() const { return m_archive.get(); }
    QString Error() const
    {
        const char *text = m_archive ? archive_error_string(m_archive.get()) : nullptr;
        return text ? QString::fromLocal8Bit(text) : QStringLiteral("out of memory");
    }
    /// ARCHIVE_OK with the next entry, ARCHIVE_EOF at the end, anything else on failure.
    int Next(archive_entry *&entry)
    {
        // The entry belongs to the handle and is reused by the next call, so nothing may keep it
        // beyond one round of a loop.
        int status = archive_read_next_header(m_archive.get(), &entry);
        // A warning (an unknown extension of a header) still yields the entry.
        return status == ARCHIVE_WARN ? ARCHIVE_OK : status;
    }

private:
    std::unique_ptr<archive, ReadFree> m_archive;
    bool m_open = false;
};

// The UTF-8 form is null when the name cannot be converted; the raw bytes are then decoded with
// the system's encoding. An entry without a name gives an empty string, which Scan refuses.
QString EntryName(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char *raw = archive_entry_pathname(entry);
    return raw ? QFile::decodeName(raw) : QString();
}

QString LinkText(const char *utf8, const char *raw)
{
    if (utf8)
        return QString::fromUtf8(utf8);
    return raw ? QFile::decodeName(raw) : QString();
}

/// The text of the link at path; "/" (which never leads inside) when it cannot be read.
QString ReadLink(const QString &path)
{
    // The text comes as stored, so a relative target stays relative, as Walk needs it. The
    // overload with an error code reports failure without throwing.
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(QFileInfo(path).filesystemFilePath(), error);
    if (error)
        return QStringLiteral("/");
    return QFile::decodeName(QByteArray::fromStdString(target.native()));
}

// Write bits of group and others are left behind, as are the set-id bits: 0777 becomes 0755 and
// 0620 becomes 0600.
QFileDevice::Permissions PermissionsOf(mode_t mode)
{
    // The owner can always read and replace what was unpacked.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ReadUser |
        QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040)
        permissions |= QFileDevice::ReadGroup;
    if (mode & 0010)
        permissions |= QFileDevice::ExeGroup;
    if (mode & 0004)
        permissions |= QFileDevice::ReadOther;
    if (mode & 0001)
        permissions |= QFileDevice::ExeOther;
    return permissions;
}

// Good for a single Run: the bytes written and the lists of created paths are never reset.
class Extractor
{
public:
    Extractor(const ExtractRequest &request, JobReporter &reporter)
        : m_request(request)
        , m_reporter(reporter)
        , m_masks(request.wildcards)
    {
    }

    /// The result code, or -1 when the job was cancelled.
    int Run()
    {
        // Packed data goes so far and no further, whatever the headers say.
        const quint64 packed = quint64(qMax<qint64>(0, QFileInfo(m_request.archivePath).size()));
        // The product could overflow, so the size is first compared with the maximum divided by
        // the ratio. Taking a ratio of 10 and a maximum of 1000 for illustration, the inner term
        // is 500 for an archive of 50 bytes and 1000 for one of 200. MinRatioLimit raises the
        // result for small archives, and the outer qMin still holds it to the caller's maximum.
        m_limit = qMin(m_request.maxUnpackedSize,
            qMax(Archiver::MinRatioLimit,
                packed > m_request.maxUnpackedSize / Archiver::MaxCompressionRatio
                    ? m_request.maxUnpackedSize
                    : packed * Archiver::MaxCompressionRatio));
        quint64 total = 0;
        int scanned = Scan(total);
        m_reporter.Started(total);
        if (scanned == Success)
            scanned = CheckFreeSpace(total);
        if (scanned != Success)
            return scanned;
        int result = Unpack();
        if (result == Success)
            result = CheckLinks();
        // A cancel during Unpack comes through here too. Earlier failures have returned above,
        // when nothing was written yet.
        if (result != Success)
            Rollback();
        return result;
    }

private:
    enum class DirResult { Ok, Outside, Failed };

    // Without masks everything is selected. The masks see the whole relative path here, not just
    // the file name.
    bool Selected(const QString &relative) const
    {
        return m_masks.IsEmpty() || m_masks.Matches(relative);
    }

    /// Checks every entry's name before anything is written, and sums the bytes to unpack.
    int Scan(quint64 &total)
    {
        ArchiveReader reader(m_request.archivePath);
        if (!reader.IsOpen()) {
            qCWarning(lcArchiver) << "Can't open archive" << m_request.archivePath << ":"
                                  << reader.Error();
            return ArchiveReadError;
        }
        archive_entry *entry = nullptr;
        int status = ARCHIVE_OK;
        while ((status = reader.Next(entry)) == ARCHIVE_OK) {
            if (m_reporter.IsCanceled())
                return -1;
            const QString name = EntryName(entry);
            const QString relative = EntryPath::Relative(name);
            // The names . and ./ mean the destination itself; they come out empty as well, and
            // Unpack passes over them. Masks play no part in this check, so one bad name refuses
            // the whole archive even if its entry is not selected.
            if (relative.isEmpty() && name != QLatin1String(".") && name != QLatin1String("./")) {
                qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                                      << "refused: entry outside the destination:" << name;
                return UnsafeEntry;
            }
            const QString hardlink =
                LinkText(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry));
            // A hardlink names its target from the top of the archive, so the rule for entry names
            // applies. Symbolic links are left to MakeLink, since where they lead depends on what
            // is on disk.
            if (!hardlink.isEmpty() && EntryPath::Relative(hardlink).isEmpty()) {
                qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                                      << "refused: link outside the destination:" << name;
                return UnsafeEntry;
            }
            // Hardlinks and entries that declare no size add nothing here, so the total can be
            // below what gets written; Admit counts the real bytes later.
            if (hardlink.isEmpty() && archive_entry_filetype(entry) == AE_IFREG &&
                archive_entry_size_is_set(entry) && Selected(relative))
                total += quint64(qMax<la_int64_t>(0, archive_entry_size(entry)));
            if (total > m_limit)
                return TooLargeArchive();
        }
        if (status != ARCHIVE_EOF) {
            qCWarning(lcArchiver) << "Can't read archive" << m_request.archivePath << ":"
                                  << reader.Error();
            return ArchiveReadError;
        }
        return Success;
    }

    int Unpack()
    {
        if (!QDir().mkpath(m_request.destination)) {
            qCWarning(lcArchiver) << "Can't create folder" << m_request.destination;
            return EntryWriteError;
        }
        // Has to follow mkpath, because canonicalFilePath is empty for a missing path. The later
        // checks compare real paths with m_root, so it must not contain links itself.
        m_root = QFileInfo(m_request.destination).canonicalFilePath();
        ArchiveReader reader(m_request.archivePath);
        if (!reader.IsOpen())
            return ArchiveReadError;
        archive_entry *entry = nullptr;
        int status = ARCHIVE_OK;
        while ((status = reader.Next(entry)) == ARCHIVE_OK) {
            if (m_reporter.IsCanceled())
                return -1;
            const QString relative = EntryPath::Relative(EntryName(entry));
            if (relative.isEmpty() || !Selected(relative))
                continue;
            const int result = UnpackEntry(reader.Handle(), entry, relative);
            // Turned into a reportable code here, since RunExtract treats a negative result as a
            // cancel.
            if (result == kReadFailed) {
                qCWarning(lcArchiver)
                    << "Can't read archive" << m_request.archivePath << ":" << reader.Error();
                return ArchiveReadError;
            }
            if (result != Success)
                return result;
        }
        if (status != ARCHIVE_EOF) {
            qCWarning(lcArchiver) << "Can't read archive" << m_request.archivePath << ":"
                                  << reader.Error();
            return ArchiveReadError;
        }
        return Success;
    }

    // Also returns Success for a skipped entry. Data left unread is passed over when the next
    // header is read.
    int UnpackEntry(archive *handle, archive_entry *entry, const QString &relative)
    {
        // For a/b/c.txt the parent is a/b and the name c.txt. Without a slash the parent is empty,
        // which means the destination itself.
        const int slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString parentRelative = slash < 0 ? QString() : relative.left(slash);
        const QString fileName = relative.mid(slash + 1);
        const auto type = archive_entry_filetype(entry);
        const QString hardlink =
            LinkText(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry));

        QString parent;
        // A folder entry creates its own path, other kinds just their parent's. Outside ends the
        // job whatever abortOnErrors says, while Failed may just skip the entry.
        const DirResult dir = EnsureDirectory(type == AE_IFDIR ? relative : parentRelative, parent);
        if (dir == DirResult::Outside) {
            qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                                  << "refused: entry leads outside the destination:" << relative;
            return UnsafeEntry;
        }
        if (dir == DirResult::Failed)
            return Failure(relative, EntryWriteError);
        if (type == AE_IFDIR)
            return Success;
        const QString target = parent + QLatin1Char('/') + fileName;
        // Tested before the regular type, which a hardlink entry may carry as well; its content
        // comes from a file unpacked earlier.
        if (!hardlink.isEmpty())
            return CopyHardlink(EntryPath::Relative(hardlink), target, relative);
        if (type == AE_IFLNK)
            return MakeLink(entry, parent, target, relative);
        if (type == AE_IFREG)
            return WriteFile(handle, entry, target, relative);
        qCWarning(lcArchiver) << "Entry of an unsupported kind skipped:" << relative;
        return Failure(relative, EntryWriteError);
    }

    /// Whether the destination's disk keeps its reserve after `total` bytes more.
    int CheckFreeSpace(quint64 total) const
    {
        // The destination may not exist yet, so the nearest existing folder above it tells the
        // disk. The root is its own parent, which ends the loop.
        QString existing = QFileInfo(m_request.destination).absoluteFilePath();
        while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).path())
            existing = QFileInfo(existing).path();
        const QStorageInfo disk(existing);
        if (!disk.isValid() || disk.bytesAvailable() < 0)
            return Success; // nothing known: the size limits still hold
        const quint64 available = quint64(disk.bytesAvailable());
        // The first test keeps the unsigned subtraction from wrapping. With 500 bytes available
        // and a reserve of 100, a total of 400 passes and 401 is refused.
        if (available >= m_request.freeSpaceReserve &&
            available - m_request.freeSpaceReserve >= total)
            return Success;
        qCWarning(lcArchiver) << "Archive" << m_request.archivePath << "refused:" << total
                              << "bytes would leave less than" << m_request.freeSpaceReserve << "of"
                              << available << "free";
        return NoSpace;
    }

    int TooLargeArchive() const
    {
        qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                              << "refused: it unpacks to more than" << m_limit << "bytes";
        return TooLarge;
    }

    /// Counts bytes about to be written against the limit.
    bool Admit(quint64 bytes)
    {
        // Compared with what is left, so no sum can overflow. With a limit of 100 and 90 written,
        // 10 more bytes pass and 11 do not.
        if (bytes > m_limit - qMin(m_written, m_limit))
            return false;
        m_written += bytes;
        return true;
    }

    /// Follows path from the real folder `at` as the system would, replacing each link on
    /// the way by where it leads; false once the walk leaves the destination or follows too
    /// many links. Parts that do not exist yet count as plain folders.
    bool Walk(QString &at, const QString &path, int &hops) const
    {
        // An absolute path is refused even if it points into the destination. The "/" that
        // ReadLink gives for an unreadable link ends here as well.
        if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
            return false;
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                // Each step is checked, not just the end: from the root /data/out, the text
                // ../out/x would leave and come back, and is refused.
                if (at == m_root)
                    return false;
                at = QFileInfo(at).path();
                continue;
            }
            const QString next = at + QLatin1Char('/') + part;
            if (!QFileInfo(next).isSymLink()) {
                at = next;
                continue;
            }
            // The link's text is followed from the folder that holds it, and the remaining parts
            // go on from where it led. All levels of the recursion share hops, so a link to itself
            // is given up at the 41st hop.
            if (++hops > kMaxLinkHops || !Walk(at, ReadLink(next), hops))
                return false;
        }
        return true;
    }

    /// Whether a link in the real folder `folder` with the text linkText leads inside.
    bool LeadsInside(const QString &folder, const QString &linkText) const
    {
        // The folder must already be a real path in the destination, as EnsureDirectory returns
        // it; Walk resolves only what follows.
        QString at = folder;
        int hops = 0;
        return Walk(at, linkText, hops) && EntryPath::IsInside(at, m_root);
    }

    /// A link unpacked later can change where an earlier one leads: all are checked again.
    int CheckLinks() const
    {
        // While p/q is missing, a link in the root with the text p/q/../.. ends at the root and
        // passes. Once p/q is itself a link to "..", the same text climbs out.
        for (const QString &link : m_links) {
            // A later entry may have replaced the link with a file, which needs no check.
            if (QFileInfo(link).isSymLink() &&
                !LeadsInside(QFileInfo(link).path(), ReadLink(link))) {
                qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                                      << "refused: link leads outside the destination:" << link;
                return UnsafeEntry;
            }
        }
        return Success;
    }

    /// Creates the folders of relativeDir below the destination one by one, so that no
    /// folder or link on the way can lead outside it; realDir receives the folder's real path.
    DirResult EnsureDirectory(const QString &relativeDir, QString &realDir)
    {
        QString current = m_root;
        const QStringList parts = relativeDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const QString next = current + QLatin1Char('/') + part;
            const QFileInfo info(next);
            // exists is false for a link whose target is missing, hence the separate test. Such a
            // link has no canonical path and counts as Outside.
            if (info.isSymLink() || info.exists()) {
                const QString real = info.canonicalFilePath();
                if (real.isEmpty() || !EntryPath::IsInside(real, m_root))
                    return DirResult::Outside;
                if (!info.isDir())
                    return DirResult::Failed;
                current = real;
                continue;
            }
            if (!QDir().mkdir(next))
                return DirResult::Failed;
            // Parents enter the list before their children, which is why Rollback walks it
            // backwards.
            m_createdDirs.append(next);
            current = next;
        }
        realDir = current;
        return DirResult::Ok;
    }

    /// Makes room for a new entry at target: a link there is always removed, a file only
    /// with removeFile (a file written whole replaces the old one itself), a folder never.
    bool ClearTarget(const QString &target, bool removeFile, bool &existed)
    {
        const QFileInfo info(target);
        existed = info.exists() || info.isSymLink();
        // QFile::remove deletes a link itself, not what it points to.
        if (info.isSymLink() || (removeFile && info.isFile()))
            return QFile::remove(target);
        return !info.isDir();
    }

    int WriteFile(
        archive *handle, archive_entry *entry, const QString &target, const QString &relative)
    {
        bool existed = false;
        if (!ClearTarget(target, false, existed))
            return Failure(relative, EntryWriteError);
        QSaveFile file(target);
        // Without the fallback, open fails where no temporary file can be made, instead of writing
        // into the old file directly. Leaving without commit, as on a cancel, discards the
        // temporary file.
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly)) {
            qCWarning(lcArchiver) << "Can't write" << target << ":" << file.errorString();
            return Failure(relative, EntryWriteError);
        }
        QByteArray block(int(kBlockSize), Qt::Uninitialized);
        // The declared size plays no part here: data is read until the entry ends, and each block
        // must be admitted before it is written.
        forever {
            if (m_reporter.IsCanceled())
                return -1;
            const la_ssize_t read = archive_read_data(handle, block.data(), size_t(block.size()));
            if (read < 0)
                return kReadFailed;
            if (read == 0)
                break;
            if (!Admit(quint64(read))) {
                file.cancelWriting();
                return TooLargeArchive();
            }
            if (file.write(block.constData(), read) != read) {
                qCWarning(lcArchiver) << "Can't write" << target << ":" << file.errorString();
                file.cancelWriting();
                return Failure(relative, EntryWriteError);
            }
            m_reporter.Advance(quint64(read));
        }
        if (!file.commit()) {
            qCWarning(lcArchiver) << "Can't save" << target << ":" << file.errorString();
            return Failure(relative, EntryWriteError);
        }
        // Only new paths are listed, since Rollback deletes them. One unpacked twice by this job
        // is listed from its first time.
        if (!existed)
            m_createdFiles.append(target);
        QFile::setPermissions(target, PermissionsOf(archive_entry_perm(entry)));
        if (archive_entry_mtime_is_set(entry)) {
            // Opening for reading is enough to set the time, and PermissionsOf grants it to the
            // owner whatever the entry's mode.
            QFile written(target);
            if (written.open(QIODevice::ReadOnly))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry)),
                    QFileDevice::FileModificationTime);
        }
        return Success;
    }

    int MakeLink(
        archive_entry *entry, const QString &parent, const QString &target, const QString &relative)
    {
        const QString linkText =
            LinkText(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry));
        if (!LeadsInside(parent, linkText)) {
            qCWarning(lcArchiver) << "Archive" << m_request.archivePath
                                  << "refused: link leads outside the destination:" << relative;
            return UnsafeEntry;
        }
        bool existed = false;
        // QFile::link does not replace an existing file, so a file at the target has to go first,
        // not just a link.
        if (!ClearTarget(target, true, existed) || !QFile::link(linkText, target))
            return Failure(relative, EntryWriteError);
        if (!existed)
            m_createdFiles.append(target);
        // Recorded even if the path existed, because CheckLinks has to see each link this job
        // made.
        m_links.append(target);
        return Success;
    }

    int CopyHardlink(const QString &sourceRelative, const QString &target, const QString &relative)
    {
        const QFileInfo source(m_root + QLatin1Char('/') + sourceRelative);
        // A source the masks left out may be missing and then fails here. The canonical path is
        // compared because a folder on the way may be a link.
        if (sourceRelative.isEmpty() || !source.isFile() || source.isSymLink() ||
            !EntryPath::IsInside(source.canonicalFilePath(), m_root))
            return Failure(relative, EntryWriteError);
        // The copy writes the bytes a second time, so they count against the limit although Scan
        // left them out.
        if (!Admit(quint64(source.size())))
            return TooLargeArchive();
        bool existed = false;
        if (!ClearTarget(target, true, existed) || !QFile::copy(source.filePath(), target))
            return Failure(relative, EntryWriteError);
        if (!existed)
            m_createdFiles.append(target);
        return Success;
    }

    // With abortOnErrors the code ends the job. Otherwise the entry is reported as skipped, and
    // Success lets the loop in Unpack go on.
    int Failure(const QString &relative, int code)
    {
        if (m_request.abortOnErrors)
            return code;
        m_reporter.Skip(relative);
        return Success;
    }

    void Rollback()
    {
        // Files go before folders, since rmdir removes only empty ones; a folder that holds
        // anything else stays. The destination itself is not listed and stays too.
        for (auto it = m_createdFiles.crbegin(); it != m_createdFiles.crend(); ++it)
            QFile::remove(*it);
        for (auto it = m_createdDirs.crbegin(); it != m_createdDirs.crend(); ++it)
            QDir().rmdir(*it);
    }

    const ExtractRequest &m_request;
    JobReporter &m_reporter;
    FileMasks m_masks;
    QString m_root;
    QStringList m_createdFiles;
    QStringList m_createdDirs;
    QStringList m_links;
    quint64 m_written = 0;
    // The bytes this archive may unpack to: the caller's limit or its size times the ratio.
    quint64 m_limit = 0;
};

} // namespace

void RunExtract(QPromise<JobEvent> &promise, const ExtractRequest &request)
{
    JobReporter reporter(promise);
    Extractor extractor(request, reporter);
    const int result = extractor.Run();
    // No Done is sent after a cancel, and by then Run has finished its rollback.
    if (result >= 0)
        reporter.Done(result);
}

} // namespace ks::archiver::detail

/*
 * Copies a ticket's logs and crash dumps into a temporary folder, zips them there and hands over
 * the archive's path, or cleans up and reports a failure. The start records the ticket and paths
 * and begins the copy on a worker thread; the end of the copy starts the archiver, and the
 * archiver's end leads to packed. Success and failure alike go through finishWith, which resets
 * the state so that another report can start. After ready the folder stays on disk until discard
 * gets the archive's path.
 */
#include "models/support/bpmreportarchive.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "common/shell/shell.h"
#include "ksarchiver/archiver.h"
#include "models/logging.h"

namespace Models {

namespace {

/// Copies the files of `from` under `to`, keeping their sub-folders; links are not followed.
bool bpmCopyTree(const QString &from, const QString &to, const QStringList &nameFilters)
{
    if (!QFileInfo(from).isDir())
        return true; // nothing of that kind yet
    QDirIterator files(from, nameFilters, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    const QDir source(from);
    bool ok = true;
    while (files.hasNext()) {
        const QString file = files.next();
        // The path below `from` is kept: with from "/a/logs" and to "/t/logs", the file
        // "/a/logs/x/1.log" goes to "/t/logs/x/1.log".
        const QString copy = to + QLatin1Char('/') + source.relativeFilePath(file);
        // The sub-folder is made first, as QFile::copy makes none. `ok` stands last so that a file
        // is still copied after an earlier one failed; a single failure makes the result false.
        ok = QDir().mkpath(QFileInfo(copy).absolutePath()) && QFile::copy(file, copy) && ok;
    }
    return ok;
}

} // namespace

const QString BpmReportArchive::FileName =
    QStringLiteral("4AA8823B-BA69-4C94-8E19-D25A3DA37307.logs.zip");

BpmReportArchive::BpmReportArchive(QObject *parent)
    : QObject(parent)
    , m_archiver(std::make_unique<ks::archiver::Archiver>())
{
    connect(&m_copy, &QFutureWatcher<bool>::finished, this, [this] {
        // A run that ended without a result counts as a failed copy; result() is read only when
        // there is one.
        const bool copied = m_copy.future().resultCount() > 0 && m_copy.result();
        if (!copied) {
            qCWarning(lcModelsSupport) << "BpmReportArchive: copy failed into" << m_folder;
            finishWith(false);
            return;
        }
        // When packing does not start, the report is ended here; otherwise m_packing would stay
        // set and refuse later reports.
        if (!m_archiver->Compress(m_folder + QStringLiteral("/data"), QString(), QString(),
                QStringLiteral("*"), m_archivePath, QString(), ks::archiver::Zip))
            finishWith(false);
    });
    connect(m_archiver.get(), &ks::archiver::Archiver::finished, this, &BpmReportArchive::packed);
}

BpmReportArchive::~BpmReportArchive()
{
    // The worker still writes into m_folder, so it must end before the folder is removed. A report
    // already handed over by ready has m_packing false and keeps its folder.
    m_copy.waitForFinished();
    m_archiver.reset(); // aborts a packing that runs
    if (m_packing)
        QDir(m_folder).removeRecursively();
}

bool BpmReportArchive::start(const QString &ticketId, const QString &dataFolder)
{
    if (m_packing)
        return false;
    const QString folder = common::Shell::TempPath();
    if (folder.isEmpty()) {
        qCWarning(lcModelsSupport) << "BpmReportArchive::start: failed to create temporary dir";
        return false;
    }
    m_packing = true;
    m_ticketId = ticketId;
    m_folder = folder;
    // The archive lies beside "data", the folder being packed, so it never packs itself.
    m_archivePath = folder + QLatin1Char('/') + FileName;
    const QString copy = folder + QStringLiteral("/data");
    // The worker gets its paths by value and touches no member of this object.
    m_copy.setFuture(QtConcurrent::run([dataFolder, copy] {
        // The logs and the crash dumps only: settings, caches and databases hold the
        // user's data and sign-in.
        const bool logs =
            bpmCopyTree(dataFolder + QStringLiteral("/logs"), copy + QStringLiteral("/logs"), {});
        const bool dumps = bpmCopyTree(dataFolder + QStringLiteral("/sentry"),
            copy + QStringLiteral("/dumps"), { QStringLiteral("*.dmp") });
        // Makes the folder even when there were no logs or dumps, so that the archiver finds its
        // source.
        return QDir().mkpath(copy) && logs && dumps;
    }));
    return true;
}

void BpmReportArchive::packed(int result)
{
    finishWith(result == ks::archiver::Success);
}

void BpmReportArchive::finishWith(bool ok)
{
    const QFileInfo archive(m_archivePath);
    // The limit itself is too large: 31457279 bytes pass, 31457280 do not.
    const bool usable = ok && archive.isFile() && archive.size() < SizeLimit;
    if (!usable)
        qCWarning(lcModelsSupport)
            << "Failed to archive logs for BPM, arch ok:" << ok
            << "file name:" << archive.absoluteFilePath() << "file size:" << archive.size();
    // The values are moved to locals and the state is reset before a signal goes out, so a handler
    // may call start at once.
    const QString ticketId = m_ticketId;
    const QString path = m_archivePath;
    const QString folder = m_folder;
    m_packing = false;
    m_ticketId.clear();
    m_archivePath.clear();
    m_folder.clear();
    if (usable) {
        emit ready(ticketId, path);
        return;
    }
    if (!QDir(folder).removeRecursively())
        qCWarning(lcModelsSupport) << "BpmReportArchive: failed to remove temporary dir" << folder;
    emit failed(ticketId);
}

void BpmReportArchive::discard(const QString &archivePath)
{
    const QString folder = QFileInfo(archivePath).absolutePath();
    // Only a folder this program made for a report.
    if (archivePath.isEmpty() || !common::Shell::IsTempPath(folder))
        return;
    if (!QDir(folder).removeRecursively())
        qCWarning(lcModelsSupport) << "BpmReportArchive: failed to remove temporary dir" << folder;
}

} // namespace Models

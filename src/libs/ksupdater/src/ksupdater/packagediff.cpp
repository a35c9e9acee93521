/*
 * Turns a local and a server file list into a plan of work, or into a yes or no answer with the
 * differing names logged. Both routes use the same subtraction in two directions: server minus
 * local is what is missing, local minus server is what is extra.
 */
#include "ksupdater/packagediff.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksupdater.core")

namespace updater {

namespace {

void LogFiles(const QString &prefix, const QString &title, const FileList &files)
{
    const QString dashes(46, QLatin1Char('-'));
    LOG_DEBUG() << prefix << dashes;
    LOG_DEBUG() << prefix << title;
    for (const File &file : files)
        LOG_DEBUG() << prefix << "      * '" << file.Name() << "'";
    LOG_DEBUG() << prefix << dashes;
}

} // namespace

PackageDiff PackageDiff::Compute(const FileList &local, const FileList &server)
{
    PackageDiff diff;
    // With no server list the plan stays empty; going on would put the whole local installation
    // into toDelete.
    if (server.isEmpty())
        return diff;
    const FileList missing = SubtractFiles(server, local);
    diff.toCopy = IntersectFiles(local, server);
    diff.toDownload = ExcludeSymlinks(missing);
    diff.links = SelectSymlinks(missing);
    diff.toDelete = SubtractFiles(local, server);
    return diff;
}

bool PackageDiff::IsChanged(const FileList &local, const FileList &server, const QString &logPrefix)
{
    if (server.isEmpty()) {
        LOG_WARN() << logPrefix << "Server package is empty!";
        return false;
    }
    // Missing files are looked for first, so when files are both missing and extra, the log lists
    // just the missing ones.
    const FileList missing = SubtractFiles(server, local);
    if (!missing.isEmpty()) {
        LogFiles(logPrefix, QStringLiteral("This files must be downloaded:"), missing);
        return true;
    }
    const FileList extra = SubtractFiles(local, server);
    if (!extra.isEmpty()) {
        LogFiles(logPrefix, QStringLiteral("This files must be deleted:"), extra);
        return true;
    }
    return false;
}

} // namespace updater

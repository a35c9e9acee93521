/*
 * Picks a free file name inside a folder, and creates folder chains open only to their owner. Both
 * work from what exists on disk at the time of the call; picking a name creates nothing.
 */
#include "kschat/tools/files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace ks::chat::tools {

QString Files::EmptyPath(const QString &folder, const QString &name, const QString &suffix)
{
    // Only the last path element of the name counts, so it cannot climb out of the folder.
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "a/b.txt" gives "b.txt"; a name ending in a slash gives an empty string and so falls back to
    // "file".
    base = base.section(QLatin1Char('/'), -1);
    if (base == QLatin1String(".") || base == QLatin1String(".."))
        base.clear();
    if (base.isEmpty())
        base = QStringLiteral("file");
    QString extension = suffix;
    extension.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    const QString tail = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    const QDir dir(folder);
    QString candidate = dir.filePath(base + tail);
    // With report.txt taken, tries "report (1).txt", then "report (2).txt".
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(tail));
    return candidate;
}

bool Files::MakePrivateFolder(const QString &folder)
{
    QStringList missing;
    QString candidate = QDir::cleanPath(folder);
    // Collects missing folders upwards, parents first: for /a/b/c with only /a present, the list
    // is /a/b, /a/b/c. A missing root is its own parent and ends the search.
    while (!QFileInfo::exists(candidate)) {
        missing.prepend(candidate);
        const QString up = QFileInfo(candidate).absolutePath();
        if (up == candidate)
            return false;
        candidate = up;
    }
    for (const QString &path : std::as_const(missing)) {
        // Another process may make it meanwhile.
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            !QFileInfo(path).isDir())
            return false;
    }
    // Fails if a plain file holds the path. Folders that already existed keep their permissions.
    return QFileInfo(folder).isDir();
}

} // namespace ks::chat::tools

/*
 * Judges archive paths by their text alone, without looking at the disk, so links must be resolved
 * by the caller.
 */
#include "entrypath.h"

#include <QtCore/QDir>

namespace ks::archiver::detail {

QString EntryPath::Relative(const QString &entryName)
{
    if (entryName.isEmpty() || entryName.startsWith(QLatin1Char('/')))
        return {};
    QStringList parts;
    const QStringList pieces = entryName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece == QLatin1String("."))
            continue;
        // One ".." refuses the whole name, even a/../b, which would stay inside; ./a//b/ passes as
        // a/b.
        if (piece == QLatin1String("..") || piece.contains(QChar(0)))
            return {};
        parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

bool EntryPath::IsInside(const QString &path, const QString &root)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanRoot = QDir::cleanPath(root);
    if (cleanPath == cleanRoot)
        return true;
    // The slash keeps /data/out2 from counting as inside /data/out. A root of / has one already.
    const QString prefix =
        cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
    return cleanPath.startsWith(prefix);
}

} // namespace ks::archiver::detail

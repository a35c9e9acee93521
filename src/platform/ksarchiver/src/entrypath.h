#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::archiver::detail {

/// Paths of archive entries and where they may go.
class EntryPath
{
public:
    /// The entry's path as a relative path of "/"-separated parts without "." parts; empty
    /// when the path is absolute or climbs with "..", or names nothing at all.
    static QString Relative(const QString &entryName);
    /// Whether path is root itself or lies below it (both cleaned, absolute).
    static bool IsInside(const QString &path, const QString &root);
};

} // namespace ks::archiver::detail

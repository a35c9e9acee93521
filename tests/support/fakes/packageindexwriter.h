#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

class QFileInfo;

namespace kstest {

/// Writes release-channel package indexes ("index.xml") for a folder, by the channel's
/// rules: one "file" per file and link (dotfiles too), with its MD5 and size, its
/// permission text and, for a link, its target as written (MD5 and size of the target
/// text). Fixtures are built from real folders at test time.
class PackageIndexWriter
{
public:
    struct Entry
    {
        QString name; // relative to the folder, "/" separators
        QString md5;
        quint64 size = 0;
        QString permissions; // "-rwxr-xr-x", "lrwxrwxrwx"
        QString symlink;
    };

    PackageIndexWriter() = delete;

    /// Every file and link below the folder, sorted by name.
    static QList<Entry> entriesOf(const QString &folder);
    /// An index with one package holding one build.
    static QByteArray indexXml(const QString &packageName, const QString &downloadUrl,
        const QList<Entry> &entries, const QString &postExec = QString());
    /// The ten-character permission text of a file ("-rw-r--r--").
    static QString permissionText(const QFileInfo &info);
    static QString md5Of(const QByteArray &data);
};

} // namespace kstest

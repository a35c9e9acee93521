#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include "support/fakes/packageindexwriter.h"

// Folder fixtures of the update engine's tests.
namespace updatertest {

inline bool writeFile(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline bool makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    return QFile::link(target, link);
}

inline QString md5(const QByteArray &data)
{
    return kstest::PackageIndexWriter::md5Of(data);
}

/// Every file and link below root as "name=md5" or "name->target", sorted: two trees
/// with the same listing hold the same files.
inline QStringList listing(const QString &root)
{
    QStringList entries;
    for (const kstest::PackageIndexWriter::Entry &entry :
        kstest::PackageIndexWriter::entriesOf(root)) {
        entries.append(entry.symlink.isEmpty() ? entry.name + QLatin1Char('=') + entry.md5
                                               : entry.name + QStringLiteral("->") + entry.symlink);
    }
    return entries;
}

/// A relative path of `length` characters in folders of 200: long enough, below a long
/// folder, to exceed what the file system takes as one path.
inline QString deepPath(int length)
{
    QString path;
    while (path.size() + 201 < length)
        path += QString(200, QLatin1Char('d')) + QLatin1Char('/');
    return path + QString(length - path.size(), QLatin1Char('f'));
}

/// A small installation: a program, a library in a folder, a dotfile and a relative link.
inline bool makeTree(const QString &root, const QByteArray &flavour)
{
    return writeFile(root + QStringLiteral("/kavro-solvek"), "#!/bin/sh\n# client " + flavour) &&
        writeFile(root + QStringLiteral("/lib/libcore.so.1"), "core library " + flavour) &&
        writeFile(root + QStringLiteral("/.config/defaults.ini"), "[defaults]\n" + flavour) &&
        writeFile(root + QStringLiteral("/share/readme.txt"), "same in every version") &&
        makeLink(QStringLiteral("libcore.so.1"), root + QStringLiteral("/lib/libcore.so"));
}

} // namespace updatertest

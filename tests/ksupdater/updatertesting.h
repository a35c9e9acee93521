#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>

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
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

inline QString linkTarget(const QString &path)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
    return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.native()));
}

/// Every file and link below root as "name=md5" or "name->target", sorted: two trees
/// with the same listing hold the same files.
inline QStringList listing(const QString &root)
{
    QStringList entries;
    const QDir dir(root);
    QDirIterator it(root,
        QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = dir.relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entries.append(name + QStringLiteral("->") + linkTarget(info.filePath()));
        } else if (info.isFile()) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            entries.append(name + QLatin1Char('=') + md5(file.readAll()));
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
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

#include "common/shell/filehelper.h"

#include <QtCore/QDir>

#include "common/shell/filetree.h"

namespace common {

FileHelper::FileHelper(const QString &dir, QObject *parent)
    : QObject(parent)
    , m_dirs { dir }
{
}

FileHelper::FileHelper(QObject *parent)
    : QObject(parent)
{
}

void FileHelper::AppendDir(const QString &dir)
{
    m_dirs.append(dir);
}

void FileHelper::AppendFiles(const QList<QString> &files)
{
    m_files.append(files);
}

void FileHelper::SetNameFilters(const QList<QString> &filters)
{
    m_nameFilters = filters;
}

QList<QString> FileHelper::NameFilters() const
{
    return m_nameFilters;
}

bool FileHelper::Remove()
{
    Scan();
    const auto total = quint64(m_found.size());
    quint64 current = 0;
    bool removedAll = true;
    for (const QFileInfo &entry : qAsConst(m_found)) {
        const QString path = entry.absoluteFilePath();
        emit progress(path, ++current, total);
        const QFileInfo now(path);
        if (!now.exists() && !now.isSymLink())
            continue; // gone already (an earlier run found it too)
        QDir dir;
        const bool removed = now.isSymLink() || !now.isDir() ? dir.remove(path) : dir.rmdir(path);
        if (!removed) {
            emit failed(path);
            removedAll = false;
        }
    }
    return removedAll;
}

bool FileHelper::Copy(const QString &destination)
{
    Q_UNUSED(destination)
    Scan();
    return false;
}

void FileHelper::Scan()
{
    // Entries of an earlier scan are stale: removing them again out of order
    // would report failures for a tree that is going away as asked.
    m_found.clear();
    for (const QString &dir : qAsConst(m_dirs))
        ScanPath(FileTree::CleanPath(dir));
    for (const QString &file : qAsConst(m_files)) {
        if (QFileInfo::exists(file))
            Found(QFileInfo(file));
    }
}

void FileHelper::ScanPath(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.isSymLink()) {
        Found(folder); // a link to a folder goes as a link, its target stays
        return;
    }
    if (!folder.exists())
        return;
    FileTree::GrantOwnerAccess(path);
    QDir dir(path);
    dir.setNameFilters(m_nameFilters);
    const QFileInfoList entries = dir.entryInfoList(FileTree::ListFilters(), QDir::NoSort);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink() || !info.isDir())
            Found(info);
        else
            ScanPath(info.absoluteFilePath());
    }
    Found(folder);
}

void FileHelper::Found(const QFileInfo &info)
{
    m_found.append(info);
    emit scan(info.absoluteFilePath(), quint64(m_found.size()));
}

} // namespace common

#include "desktop/privatepaths.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace desktop {

bool PrivatePaths::MakeFolder(const QString &path)
{
    QStringList missing;
    QString candidate = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(candidate)) {
        missing.prepend(candidate);
        const QString up = QFileInfo(candidate).absolutePath();
        if (up == candidate)
            return false;
        candidate = up;
    }
    if (!QFileInfo(candidate).isDir())
        return false;
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString &folder : std::as_const(missing)) {
        // Another process may make it meanwhile.
        if (!QDir().mkdir(folder, ownerOnly) && !QFileInfo(folder).isDir())
            return false;
    }
    return true;
}

bool PrivatePaths::KeepFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    return info.isFile() && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool PrivatePaths::Tighten(const QString &folder)
{
    const QFileInfo top(folder);
    if (!top.isDir() || top.isSymLink())
        return !top.exists();
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    bool ok = QFile::setPermissions(folder, owner);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QFile::Permissions wanted = info.isDir() ? owner
                                                       : (info.permissions() & owner) |
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        if (info.permissions() != wanted && !QFile::setPermissions(path, wanted))
            ok = false;
    }
    return ok;
}

} // namespace desktop

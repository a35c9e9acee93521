#include "desktop/privatepaths.h"

#include <QtCore/QDir>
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

} // namespace desktop

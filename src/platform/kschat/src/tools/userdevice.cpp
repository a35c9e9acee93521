/*
 * Returns an identifier kept in a file in the user's data folder, creating it when the file is
 * missing or holds no valid GUID. The mutex makes threads of this process take turns, so two first
 * calls cannot create different ones. If storing fails, the new GUID is still returned, but a
 * later call makes another.
 */
#include "kschat/tools/userdevice.h"
#include "kschat/tools/files.h"

#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>

namespace ks::chat::tools {

QString UserDevice::GUID()
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/kschat");
    const QString path = folder + QStringLiteral("/device.guid");
    // The identifier is the user's alone: owner-only, also when an older version left it open.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QUuid stored = QUuid::fromString(QString::fromLatin1(existing.readAll().trimmed()));
        if (!stored.isNull()) {
            // Qt reports the current user's rights in the User bits beside the Owner bits, so they
            // are masked out before comparing.
            if ((existing.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) !=
                ownerOnly)
                existing.setPermissions(ownerOnly);
            return stored.toString(QUuid::WithoutBraces);
        }
    }
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSaveFile file(path);
    // The order matters: the folder must exist before opening, and permissions are narrowed before
    // the GUID is written. Only commit() puts the file at its path.
    if (!Files::MakePrivateFolder(folder) || !file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(ownerOnly) || file.write(guid.toLatin1()) < 0 || !file.commit())
        qCWarning(lcChatDevice) << "cannot keep the device GUID in" << path;
    return guid;
}

} // namespace ks::chat::tools

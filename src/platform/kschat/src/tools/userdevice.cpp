#include "kschat/tools/userdevice.h"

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
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QUuid stored = QUuid::fromString(QString::fromLatin1(existing.readAll().trimmed()));
        if (!stored.isNull())
            return stored.toString(QUuid::WithoutBraces);
    }
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(guid.toLatin1()) < 0 || !file.commit())
        qCWarning(lcChatDevice) << "cannot keep the device GUID in" << path;
    return guid;
}

} // namespace ks::chat::tools

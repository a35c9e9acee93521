#include "ksdiagnost/adapters/channelpath.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include "singleapplication/localpeer.h"

namespace ks::diagnost::adapters {

QString CrashChannelPath(const QString &serverName)
{
    // The runtime folder belongs to the user alone (Qt creates it owner-only).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString readable = serverName.left(32);
    readable.replace(unsafe, QStringLiteral("_"));
    // The hash covers a purpose prefix, so no id can give the single-instance socket's name.
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayLiteral("crash-channel:") + serverName.toUtf8(), QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    // The watchdog and the client work the same path out from the same folders.
    return singleapp::LocalPeer::FittedSocketPath(folder,
        QStringLiteral("ks-crash-") + readable + QLatin1Char('-') + QString::fromLatin1(hash));
}

} // namespace ks::diagnost::adapters

#include "desktop/filemanager.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>

namespace desktop {

bool FileManager::ShowItem(const QString &absolutePath)
{
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    bool available = bus.interface()->isServiceRegistered(service);
    if (!available)
        available = bus.interface()->activatableServiceNames().value().contains(service);
    if (!available)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service,
        QStringLiteral("/org/freedesktop/FileManager1"), service, QStringLiteral("ShowItems"));
    call << QStringList { QUrl::fromLocalFile(absolutePath).toString() } << QString();
    // Not waited for: starting the file manager may take a while.
    return bus.send(call);
}

} // namespace desktop

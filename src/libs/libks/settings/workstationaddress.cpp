#include "libks/settings/workstationaddress.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtNetwork/QNetworkInterface>

namespace ks::settings {

QString WorkstationAddress::choose(const QList<Interface> &interfaces, const QString &sysfsRoot)
{
    for (const Interface &candidate : interfaces) {
        if (candidate.loopBack || candidate.name.isEmpty())
            continue;
        // Physical adapters have a "device" link; bridges, tunnels, veth pairs and the like
        // have none, and their addresses change or are shared, so they do not name the host.
        const QFileInfo device(
            sysfsRoot + QStringLiteral("/class/net/") + candidate.name + QStringLiteral("/device"));
        if (!device.exists())
            continue;
        QString address = candidate.hardwareAddress;
        address.remove(QLatin1Char(':'));
        address = address.toLower();
        if (address.isEmpty() || address == QLatin1String("000000000000"))
            continue;
        return address;
    }
    return {};
}

QString WorkstationAddress::macAddress()
{
    static QMutex mutex;
    static QString found;
    QMutexLocker lock(&mutex);
    if (found.isEmpty()) {
        QList<Interface> interfaces;
        for (const QNetworkInterface &entry : QNetworkInterface::allInterfaces()) {
            interfaces.append({ entry.name(), entry.hardwareAddress(),
                entry.type() == QNetworkInterface::Loopback ||
                    entry.flags().testFlag(QNetworkInterface::IsLoopBack) });
        }
        found = choose(interfaces, QStringLiteral("/sys"));
    }
    return found;
}

} // namespace ks::settings

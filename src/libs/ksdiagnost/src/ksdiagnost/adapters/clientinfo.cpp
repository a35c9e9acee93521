/*
 * Holds a client's process id and its properties, which ToString writes one per line in key order,
 * as QMap sorts them, for example "Client.pid=42".
 */
#include "ksdiagnost/adapters/clientinfo.h"

#include <QtCore/QStringList>

namespace ks::diagnost::adapters {

ClientInfo::ClientInfo(qint64 processId)
    : m_processId(processId)
{
    m_properties.insert(QStringLiteral("pid"), QString::number(processId));
}

QString ClientInfo::ToString() const
{
    QStringList lines;
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it)
        lines.append(QStringLiteral("Client.") + it.key() + QLatin1Char('=') + it.value());
    return lines.join(QLatin1Char('\n'));
}

} // namespace ks::diagnost::adapters

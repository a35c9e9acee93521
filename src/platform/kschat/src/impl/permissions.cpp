/*
 * Keeps the granted permission names and the service-rights flag, and answers lookups by name with
 * an optional scope. Apply replaces both together and emits changed only when something differs;
 * the order of the names counts as a difference.
 */
#include "impl/permissions.h"

namespace ks::chat::impl {

bool Permissions::Apply(const QJsonObject &json)
{
    QStringList names;
    for (const QJsonValue &value : json.value(QStringLiteral("names")).toArray())
        names.append(value.toString());
    const bool serviceRights = json.value(QStringLiteral("serviceRights")).toBool();
    if (names == m_names && serviceRights == m_serviceRights)
        return false;
    m_names = names;
    m_set = QSet<QString>(names.cbegin(), names.cend());
    m_serviceRights = serviceRights;
    emit changed();
    return true;
}

QJsonObject Permissions::ToJson() const
{
    return QJsonObject { { QStringLiteral("names"), QJsonArray::fromStringList(m_names) },
        { QStringLiteral("serviceRights"), m_serviceRights } };
}

bool Permissions::HasPermission(const QString &name, const QString &scope) const
{
    // An empty name is refused first, so that it cannot match an entry like ":scope".
    if (name.isEmpty())
        return false;
    if (m_set.contains(name))
        return true;
    // A grant without scope covers every scope: "edit" satisfies ("edit", "a"), while "edit:a"
    // satisfies that scope alone.
    return !scope.isEmpty() && m_set.contains(name + QLatin1Char(':') + scope);
}

} // namespace ks::chat::impl

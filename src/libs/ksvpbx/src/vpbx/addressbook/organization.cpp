#include "vpbx/addressbook/organization.h"

#include "vpbx/addressbook/contactsourceid.h"

namespace ks::vpbx::addressbook {

Organization::Organization(const QJsonObject &json)
    : m_json(json)
    , m_sourceId(new ContactSourceID(json.value(QLatin1String("source_id")).toObject()))
{
}

Organization::Organization(const IContactSourceIDPtr &sourceId, const QString &name)
    : m_sourceId(sourceId)
{
    m_json.insert(QLatin1String("source_id"), sourceId ? sourceId->ToJson() : QJsonObject());
    m_json.insert(QLatin1String("org_name"), name);
}

QString Organization::GetId() const
{
    return m_json.value(QLatin1String("org_id")).toString();
}

QString Organization::GetName() const
{
    return m_json.value(QLatin1String("org_name")).toString();
}

void Organization::SetName(const QString &name)
{
    m_json.insert(QLatin1String("org_name"), name);
}

} // namespace ks::vpbx::addressbook

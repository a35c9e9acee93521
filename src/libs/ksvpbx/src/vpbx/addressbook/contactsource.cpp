/*
 * Reads a source's name and totals from the JSON object it was made with, on each call.
 */
#include "vpbx/addressbook/contactsource.h"

namespace ks::vpbx::addressbook {

ContactSource::ContactSource(const IContactSourceIDPtr &sourceId, const QJsonObject &json)
    : m_json(json)
    , m_sourceId(sourceId)
{
}

QString ContactSource::GetName() const
{
    return m_json.value(QLatin1String("name")).toString();
}

// The service's own count, not the number of contacts loaded; 0 when it is missing.
int ContactSource::GetTotalContacts() const
{
    return m_json.value(QLatin1String("total_contacts")).toInt(0);
}

int ContactSource::GetTotalGroups() const
{
    return m_json.value(QLatin1String("total_groups")).toInt(0);
}

int ContactSource::GetTotalOrgs() const
{
    return m_json.value(QLatin1String("total_orgs")).toInt(0);
}

} // namespace ks::vpbx::addressbook

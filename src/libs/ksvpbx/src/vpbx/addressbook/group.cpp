/*
 * Reads a contact group's id and name from its JSON item.
 */
#include "vpbx/addressbook/group.h"

#include "vpbx/addressbook/contactsourceid.h"

namespace ks::vpbx::addressbook {

// A missing "source_id" gives an id record over an empty object, not a null pointer.
Group::Group(const QJsonObject &json)
    : m_json(json)
    , m_sourceId(new ContactSourceID(json.value(QLatin1String("source_id")).toObject()))
{
}

QString Group::GetId() const
{
    return m_json.value(QLatin1String("group_id")).toString();
}

QString Group::GetName() const
{
    return m_json.value(QLatin1String("group_name")).toString();
}

} // namespace ks::vpbx::addressbook

/*
 * Reads the parts of a source id from its JSON object; missing parts read as 0 or an empty string.
 */
#include "vpbx/addressbook/contactsourceid.h"

#include "vpbx/addressbook/addressbookconstants.h"

namespace ks::vpbx {

IContactSourceID::IContactSourceID() = default;
// The interface has no data members, so copying and assigning it do nothing.
IContactSourceID::IContactSourceID(const IContactSourceID &) { }
IContactSourceID::~IContactSourceID() = default;
IContactSourceID &IContactSourceID::operator=(const IContactSourceID &)
{
    return *this;
}

} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

ContactSourceID::ContactSourceID(const QJsonObject &json)
    : m_json(json)
{
}

int ContactSourceID::GetProductId() const
{
    return m_json.value(QLatin1String("product_id")).toInt(0);
}

QString ContactSourceID::GetType() const
{
    return m_json.value(QLatin1String("type")).toString();
}

int ContactSourceID::GetIndex() const
{
    return m_json.value(QLatin1String("index")).toInt(0);
}

// An exact, case-sensitive match; an id without a type is not a PBX source.
bool ContactSourceID::IsVpbx() const
{
    return GetType() == VpbxSourceType;
}

} // namespace ks::vpbx::addressbook

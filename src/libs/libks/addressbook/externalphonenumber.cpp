/*
 * Implements the external phone number: a fixed list of types with Home as default, texts trimmed
 * and then cut to 255 characters, and the separate fax types folded into one.
 */
#include "libks/addressbook/externalphonenumber.h"

namespace ks::addressbook {

IContactNumberPtr ExternalPhoneNumber::Create(const QString &number, int type)
{
    IContactNumberPtr result(new ExternalPhoneNumber);
    result->SetNumber(number);
    result->SetType(type);
    return result;
}

IContactNumberPtr ExternalPhoneNumber::Clone() const
{
    return IContactNumberPtr(new ExternalPhoneNumber(*this));
}

QList<int> ExternalPhoneNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::Home, NumberType::Mobile, NumberType::Sip, NumberType::Skype,
        NumberType::Other, NumberType::Fax });
}

int ExternalPhoneNumber::GetDefaultType() const
{
    return int(NumberType::Home);
}

bool ExternalPhoneNumber::IsExternal() const
{
    return true;
}

QString ExternalPhoneNumber::CleanNumber(const QString &number) const
{
    return number.trimmed().left(255);
}

QString ExternalPhoneNumber::CleanComment(const QString &comment) const
{
    return comment.trimmed().left(255);
}

int ExternalPhoneNumber::MapType(int type) const
{
    // The list of available types has a single Fax entry, so HomeFax and WorkFax both become Fax.
    // Other values pass unchanged, including ones outside that list.
    return type == int(NumberType::HomeFax) || type == int(NumberType::WorkFax)
        ? int(NumberType::Fax)
        : type;
}

} // namespace ks::addressbook

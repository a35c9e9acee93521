/*
 * Builds and copies the phone entries of a contact, with work as the default type.
 */
#include "libks/addressbook/personalphonenumber.h"

namespace ks::addressbook {

IContactNumberPtr PersonalPhoneNumber::Create(const QString &number, int type)
{
    IContactNumberPtr result(new PersonalPhoneNumber);
    result->SetNumber(number);
    result->SetType(type);
    return result;
}

IContactNumberPtr PersonalPhoneNumber::Clone() const
{
    return IContactNumberPtr(new PersonalPhoneNumber(*this));
}

QList<int> PersonalPhoneNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::Mobile, NumberType::Home, NumberType::Work, NumberType::Main,
        NumberType::HomeFax, NumberType::WorkFax, NumberType::Other });
}

int PersonalPhoneNumber::GetDefaultType() const
{
    return int(NumberType::Work);
}

QString PersonalPhoneNumber::CleanNumber(const QString &number) const
{
    // Trimmed before the cut: two leading spaces and 50 digits keep all 50 digits.
    return number.trimmed().left(50);
}

int PersonalPhoneNumber::MapType(int type) const
{
    // Plain Fax is not among the offered types, so it becomes WorkFax; HomeFax and the others pass
    // unchanged.
    return type == int(NumberType::Fax) ? int(NumberType::WorkFax) : type;
}

} // namespace ks::addressbook

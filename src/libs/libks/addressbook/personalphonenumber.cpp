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
    return { 2, 0, 1, 3, 4, 5, 10 };
}

int PersonalPhoneNumber::GetDefaultType() const
{
    return 1;
}

QString PersonalPhoneNumber::CleanNumber(const QString &number) const
{
    return number.trimmed().left(50);
}

int PersonalPhoneNumber::MapType(int type) const
{
    return type == 6 ? 5 : type;
}

} // namespace ks::addressbook

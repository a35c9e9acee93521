/*
 * Builds and copies the e-mail entries of a contact, offering home, work and other as types, with
 * work as the default.
 */
#include "libks/addressbook/personalemailnumber.h"

namespace ks::addressbook {

IContactNumberPtr PersonalEMailNumber::Create(const QString &number, int type)
{
    IContactNumberPtr result(new PersonalEMailNumber);
    result->SetNumber(number);
    result->SetType(type);
    return result;
}

IContactNumberPtr PersonalEMailNumber::Clone() const
{
    return IContactNumberPtr(new PersonalEMailNumber(*this));
}

QList<int> PersonalEMailNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::Home, NumberType::Work, NumberType::Other });
}

int PersonalEMailNumber::GetDefaultType() const
{
    return int(NumberType::Work);
}

QString PersonalEMailNumber::CleanNumber(const QString &number) const
{
    // Trimming comes before the cut, so outer spaces use up none of the 50 characters.
    return number.trimmed().left(50);
}

} // namespace ks::addressbook

#include "libks/addressbook/sipcontactnumber.h"

namespace ks::addressbook {

IContactNumberPtr SipContactNumber::Create(const QString &number)
{
    IContactNumberPtr result(new SipContactNumber);
    result->SetNumber(number);
    result->SetType(result->GetDefaultType());
    return result;
}

IContactNumberPtr SipContactNumber::Clone() const
{
    return IContactNumberPtr(new SipContactNumber(*this));
}

QList<int> SipContactNumber::GetAvailableTypes() const
{
    return { 8 };
}

int SipContactNumber::GetDefaultType() const
{
    return 8;
}

} // namespace ks::addressbook

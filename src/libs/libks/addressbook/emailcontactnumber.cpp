#include "libks/addressbook/emailcontactnumber.h"

namespace ks::addressbook {

IContactNumberPtr EMailContactNumber::Create(const QString &number)
{
    IContactNumberPtr result(new EMailContactNumber);
    result->SetNumber(number);
    result->SetType(result->GetDefaultType());
    return result;
}

IContactNumberPtr EMailContactNumber::Clone() const
{
    return IContactNumberPtr(new EMailContactNumber(*this));
}

QList<int> EMailContactNumber::GetAvailableTypes() const
{
    return { 11 };
}

int EMailContactNumber::GetDefaultType() const
{
    return 11;
}

} // namespace ks::addressbook

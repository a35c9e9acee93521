/*
 * Narrows the accepted types to EMail alone, so the inherited SetType turns every other type into
 * EMail.
 */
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
    // Overridden so that a copy keeps this class and its type rule.
    return IContactNumberPtr(new EMailContactNumber(*this));
}

QList<int> EMailContactNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::EMail });
}

int EMailContactNumber::GetDefaultType() const
{
    return int(NumberType::EMail);
}

} // namespace ks::addressbook

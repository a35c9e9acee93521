/*
 * Makes contact numbers whose single available and default type is Sip.
 */
#include "libks/addressbook/sipcontactnumber.h"

namespace ks::addressbook {

IContactNumberPtr SipContactNumber::Create(const QString &number)
{
    IContactNumberPtr result(new SipContactNumber);
    result->SetNumber(number);
    // The type is asked of the new object, so it stays in step with GetDefaultType() if that
    // changes.
    result->SetType(result->GetDefaultType());
    return result;
}

IContactNumberPtr SipContactNumber::Clone() const
{
    return IContactNumberPtr(new SipContactNumber(*this));
}

QList<int> SipContactNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::Sip });
}

int SipContactNumber::GetDefaultType() const
{
    return int(NumberType::Sip);
}

} // namespace ks::addressbook

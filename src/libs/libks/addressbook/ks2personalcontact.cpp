#include "libks/addressbook/ks2personalcontact.h"

#include "libks/addressbook/personalemailnumber.h"
#include "libks/addressbook/personalphonenumber.h"
#include "libks/addressbook/sipcontactnumber.h"

namespace ks::addressbook {

namespace {

bool HoldsData(const IContact &contact)
{
    return !contact.GetName().isEmpty() || !contact.GetPhoneNumbers().isEmpty() ||
        !contact.GetSipIds().isEmpty() || !contact.GetEMails().isEmpty() ||
        !contact.GetCompany().isEmpty() || !contact.GetDepartment().isEmpty() ||
        !contact.GetJobTitle().isEmpty();
}

} // namespace

KS2PersonalContact::KS2PersonalContact(QObject *parent)
    : Contact(parent)
{
}

KS2PersonalContact::~KS2PersonalContact() = default;

IContactPtr KS2PersonalContact::Clone() const
{
    auto *clone = new KS2PersonalContact;
    clone->SetId(GetId());
    clone->SetAvatarPath(GetAvatarPath());
    clone->SetAvatarColor(GetAvatarColor());
    CopyData(*this, *clone, *clone);
    return IContactPtr(clone);
}

int KS2PersonalContact::GetType() const
{
    return KS2Personal;
}

void KS2PersonalContact::SetType(int) { }

bool KS2PersonalContact::IsValid() const
{
    return HoldsData(*this);
}

bool KS2PersonalContact::IsValid(const IContactPtr &contact) const
{
    return contact && HoldsData(*contact);
}

IContactNumberPtr KS2PersonalContact::CreatePhoneNumber() const
{
    return PersonalPhoneNumber::Create({}, NumberType::Unknown);
}

IContactNumberPtr KS2PersonalContact::CreateSipId() const
{
    return SipContactNumber::Create({});
}

IContactNumberPtr KS2PersonalContact::CreateEMail() const
{
    return PersonalEMailNumber::Create({}, NumberType::Unknown);
}

} // namespace ks::addressbook

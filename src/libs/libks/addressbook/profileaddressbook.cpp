/*
 * Keeps a single contact built from the profile and passes its contactUpdated on as the book's
 * own. The book is empty until SetProfile first gets a profile, and a request by number finds
 * nothing.
 */
#include "libks/addressbook/profileaddressbook.h"

#include "kschat/iprofile.h"
#include "libks/addressbook/profilecontact.h"

namespace ks::addressbook {

ProfileAddressBook::ProfileAddressBook() = default;

ProfileAddressBook::~ProfileAddressBook() = default;

IAddressBookPtr ProfileAddressBook::Create()
{
    return IAddressBookPtr(new ProfileAddressBook);
}

IContactList ProfileAddressBook::GetContacts() const
{
    return m_contact ? IContactList { m_contact } : IContactList();
}

IContactPtr ProfileAddressBook::GetContact(const QString &id) const
{
    return m_contact && m_contact->GetId() == id ? m_contact : IContactPtr();
}

IContactList ProfileAddressBook::RequestContacts(const QString &, const QString &)
{
    return {};
}

int ProfileAddressBook::GetType() const
{
    return ProfileBook;
}

void ProfileAddressBook::SetProfile(const QSharedPointer<chat::IProfile> &profile)
{
    if (profile == m_profile)
        return;
    m_profile = profile;
    // Others may still hold the old contact; cut off here, its changes no longer announce the new
    // one.
    if (m_contact)
        m_contact->disconnect(this);
    // A null profile after a real one still makes a contact, with an empty id.
    m_contact = ProfileContact::Create(profile);
    connect(
        m_contact.data(), &IContact::contactUpdated, this, &ProfileAddressBook::OnContactUpdated);
    emit contactUpdated(m_contact);
}

void ProfileAddressBook::OnContactUpdated()
{
    emit contactUpdated(m_contact);
}

} // namespace ks::addressbook

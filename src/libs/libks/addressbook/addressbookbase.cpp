/*
 * Neutral default answers for an address book: empty results and refused changes. The counts and
 * the look-up for several numbers are not fixed but computed through the virtual methods, so they
 * follow a book's overrides.
 */
#include "libks/addressbook/addressbookbase.h"

namespace ks::addressbook {

AddressBookBase::AddressBookBase(QObject *parent)
    : IAddressBook(parent)
{
}

AddressBookBase::~AddressBookBase() = default;

IContactPtr AddressBookBase::CreateContact()
{
    return {};
}

IContactList AddressBookBase::GetContacts() const
{
    return {};
}

int AddressBookBase::GetContactsCount() const
{
    return int(GetContacts().size());
}

IContactList AddressBookBase::GetFavoriteContacts() const
{
    return {};
}

int AddressBookBase::GetFavoriteContactsCount() const
{
    return int(GetFavoriteContacts().size());
}

IContactPtr AddressBookBase::GetContact(const QString &) const
{
    return {};
}

IContactList AddressBookBase::RequestContacts(const QString &, const QString &)
{
    return {};
}

// An empty call id is passed for each number. Results are joined without removing duplicates, so a
// contact found under two numbers is listed twice.
IContactList AddressBookBase::RequestContactsForNumbers(const QStringList &numbers)
{
    IContactList found;
    for (const QString &number : numbers)
        found += RequestContacts(number, QString());
    return found;
}

bool AddressBookBase::AddContact(const IContactPtr &)
{
    return false;
}

// Leaves the second list untouched, so a caller must not take what it already held for contacts
// added.
bool AddressBookBase::AddContacts(const IContactList &, IContactList &)
{
    return false;
}

bool AddressBookBase::RemoveContact(const IContactPtr &)
{
    return false;
}

bool AddressBookBase::RemoveContacts(const IContactList &, IContactList &)
{
    return false;
}

bool AddressBookBase::RemoveContacts()
{
    return false;
}

bool AddressBookBase::SetFavoriteContacts(const IContactList &)
{
    return false;
}

} // namespace ks::addressbook

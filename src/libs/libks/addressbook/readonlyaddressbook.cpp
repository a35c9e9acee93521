/*
 * Answers the changing operations with false and leaves the lists passed in as they were;
 * CreateContact gives a null contact. The search for several numbers is built on RequestContacts,
 * which this class does not define, so a derived book needs to override only the single search.
 */
#include "libks/addressbook/readonlyaddressbook.h"

namespace ks::addressbook {

ReadOnlyAddressBook::ReadOnlyAddressBook(QObject *parent)
    : IAddressBook(parent)
{
}

ReadOnlyAddressBook::~ReadOnlyAddressBook() = default;

IContactPtr ReadOnlyAddressBook::CreateContact()
{
    return {};
}

IContactList ReadOnlyAddressBook::GetFavoriteContacts() const
{
    return {};
}

int ReadOnlyAddressBook::GetFavoriteContactsCount() const
{
    return 0;
}

IContactList ReadOnlyAddressBook::RequestContactsForNumbers(const QStringList &numbers)
{
    IContactList found;
    // Nothing is merged: a contact returned for two of the numbers is listed twice. The call id is
    // left empty.
    for (const QString &number : numbers)
        found += RequestContacts(number, QString());
    return found;
}

bool ReadOnlyAddressBook::AddContact(const IContactPtr &)
{
    return false;
}

bool ReadOnlyAddressBook::AddContacts(const IContactList &, IContactList &)
{
    return false;
}

bool ReadOnlyAddressBook::RemoveContact(const IContactPtr &)
{
    return false;
}

bool ReadOnlyAddressBook::RemoveContacts(const IContactList &, IContactList &)
{
    return false;
}

bool ReadOnlyAddressBook::RemoveContacts()
{
    return false;
}

bool ReadOnlyAddressBook::SetFavoriteContacts(const IContactList &)
{
    return false;
}

} // namespace ks::addressbook

/*
 * Supplies the defaults for address books: a book is not loading unless it says otherwise, and
 * clearing it passes its whole contact list to the list overload of RemoveContacts.
 */
#include "libks/addressbook/iaddressbook.h"

namespace ks {

ISyncable::~ISyncable() = default;

} // namespace ks

namespace ks::addressbook {

IAddressBook::IAddressBook(QObject *parent)
    : QObject(parent)
{
}

IAddressBook::~IAddressBook() = default;

bool IAddressBook::IsLoading() const
{
    return false;
}

bool IAddressBook::RemoveContacts()
{
    // Needed only as the out parameter; the caller learns just the bool.
    IContactList removed;
    return RemoveContacts(GetContacts(), removed);
}

} // namespace ks::addressbook

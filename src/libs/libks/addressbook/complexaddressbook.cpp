/*
 * Joins several address books into one by keeping the non-null books and passing their signals on
 * as its own. List queries append the members' answers, counts add them up, and a look-up by id
 * stops at the first hit. The order given to the constructor therefore decides both the order of
 * results and which book wins an id. Nothing is cached here, so an answer reflects the members at
 * the moment of the call.
 */
#include "libks/addressbook/complexaddressbook.h"

#include <algorithm>

namespace ks::addressbook {

ComplexAddressBook::ComplexAddressBook(const QList<IAddressBookPtr> &books)
{
    for (const auto &book : books) {
        // Null books are dropped here, which lets the other methods call each member without a
        // check.
        if (!book)
            continue;
        m_books.append(book);
        const IAddressBook *member = book.data();
        // Signal is connected to signal, so a member's arguments pass on unchanged with no slot in
        // between.
        connect(member, &IAddressBook::contactsRemoved, this, &IAddressBook::contactsRemoved);
        connect(member, &IAddressBook::contactsAdded, this, &IAddressBook::contactsAdded);
        connect(member, &IAddressBook::contactsUpdated, this, &IAddressBook::contactsUpdated);
        connect(member, &IAddressBook::contactAdded, this, &IAddressBook::contactAdded);
        connect(member, &IAddressBook::contactRemoved, this, &IAddressBook::contactRemoved);
        connect(member, &IAddressBook::contactUpdated, this, &IAddressBook::contactUpdated);
        connect(member, &IAddressBook::favoriteChanged, this, &IAddressBook::favoriteChanged);
        connect(member, &IAddressBook::contactAddFailed, this, &IAddressBook::contactAddFailed);
        connect(
            member, &IAddressBook::contactRemoveFailed, this, &IAddressBook::contactRemoveFailed);
        connect(
            member, &IAddressBook::contactUpdateFailed, this, &IAddressBook::contactUpdateFailed);
        connect(member, &IAddressBook::stopEditContact, this, &IAddressBook::stopEditContact);
        connect(member, &IAddressBook::stopCreateContact, this, &IAddressBook::stopCreateContact);
        // Passes on one member's change, not a change of the whole: with two books loading, this
        // can fire for the first one while IsLoading() still returns true for the second.
        connect(member, &IAddressBook::loadingChanged, this, &IAddressBook::loadingChanged);
    }
}

bool ComplexAddressBook::IsLoading() const
{
    // With no members this is false, so an empty union never counts as loading.
    return std::any_of(m_books.cbegin(), m_books.cend(),
        [](const IAddressBookPtr &book) { return book->IsLoading(); });
}

ComplexAddressBook::~ComplexAddressBook() = default;

IContactList ComplexAddressBook::GetContacts() const
{
    IContactList contacts;
    // Lists are appended without looking for duplicates: a contact held by two books appears
    // twice.
    for (const auto &book : m_books)
        contacts += book->GetContacts();
    return contacts;
}

int ComplexAddressBook::GetContactsCount() const
{
    int count = 0;
    // Adds the members' own counts without building the lists, so a contact held by two books
    // counts twice here too.
    for (const auto &book : m_books)
        count += book->GetContactsCount();
    return count;
}

IContactList ComplexAddressBook::GetFavoriteContacts() const
{
    IContactList contacts;
    for (const auto &book : m_books)
        contacts += book->GetFavoriteContacts();
    return contacts;
}

int ComplexAddressBook::GetFavoriteContactsCount() const
{
    int count = 0;
    for (const auto &book : m_books)
        count += book->GetFavoriteContactsCount();
    return count;
}

IContactPtr ComplexAddressBook::GetContact(const QString &id) const
{
    for (const auto &book : m_books) {
        // Later books are not asked once one has the id.
        if (IContactPtr contact = book->GetContact(id))
            return contact;
    }
    return {};
}

IContactList ComplexAddressBook::RequestContacts(const QString &number, const QString &callId)
{
    IContactList contacts;
    // Each member is asked, even after an earlier one has found something.
    for (const auto &book : m_books)
        contacts += book->RequestContacts(number, callId);
    return contacts;
}

IContactList ComplexAddressBook::RequestContactsForNumbers(const QStringList &numbers)
{
    IContactList contacts;
    for (const auto &book : m_books)
        contacts += book->RequestContactsForNumbers(numbers);
    return contacts;
}

int ComplexAddressBook::GetType() const
{
    return ComposedBook;
}

} // namespace ks::addressbook

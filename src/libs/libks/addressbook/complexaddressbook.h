#pragma once

#include "libks/addressbook/addressbookbase.h"

namespace ks::addressbook {

/// A read-only union of books: answers from the members in their order and re-emits
/// their signals at once.
class LIBKS_EXPORT ComplexAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    explicit ComplexAddressBook(const QList<IAddressBookPtr> &books);
    ~ComplexAddressBook() override;

    IContactList GetContacts() const override;
    int GetContactsCount() const override;
    IContactList GetFavoriteContacts() const override;
    int GetFavoriteContactsCount() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    IContactList RequestContactsForNumbers(const QStringList &numbers) override;
    int GetType() const override;
    /// Any member is still loading.
    bool IsLoading() const override;

private:
    QList<IAddressBookPtr> m_books;
};

} // namespace ks::addressbook

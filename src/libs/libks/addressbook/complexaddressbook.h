#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook {

/// A read-only union of books: answers from the members in their order and re-emits
/// their signals at once.
class LIBKS_EXPORT ComplexAddressBook : public IAddressBook
{
    Q_OBJECT

public:
    explicit ComplexAddressBook(const QList<IAddressBookPtr> &books);
    ~ComplexAddressBook() override;

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    int GetContactsCount() const override;
    IContactList GetFavoriteContacts() const override;
    int GetFavoriteContactsCount() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    IContactList RequestContactsForNumbers(const QStringList &numbers) override;
    int GetType() const override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool RemoveContacts() override;
    bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) override;

private:
    QList<IAddressBookPtr> m_books;
};

} // namespace ks::addressbook

#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook {

/// A book the service fills: every changing operation is refused, there are no favourites.
class LIBKS_EXPORT ReadOnlyAddressBook : public IAddressBook
{
    Q_OBJECT

public:
    explicit ReadOnlyAddressBook(QObject *parent = nullptr);
    ~ReadOnlyAddressBook() override;

    IContactPtr CreateContact() override;
    IContactList GetFavoriteContacts() const override;
    int GetFavoriteContactsCount() const override;
    /// RequestContacts of each number, joined in order.
    IContactList RequestContactsForNumbers(const QStringList &numbers) override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool RemoveContacts() override;
    bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) override;
};

} // namespace ks::addressbook

#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook {

/// Every operation of a book with its neutral answer: no contacts, no favourites, nothing made
/// and every change refused. A book overrides only what its source holds or allows.
class LIBKS_EXPORT AddressBookBase : public IAddressBook
{
    Q_OBJECT

public:
    ~AddressBookBase() override;

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    /// The size of GetContacts.
    int GetContactsCount() const override;
    IContactList GetFavoriteContacts() const override;
    /// The size of GetFavoriteContacts.
    int GetFavoriteContactsCount() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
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

protected:
    explicit AddressBookBase(QObject *parent = nullptr);
};

} // namespace ks::addressbook

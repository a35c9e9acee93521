#pragma once

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/pendingcontacts.h"

class QTimer;

namespace ks::addressbook {

/// Passes a book's operations through and turns its stream of change signals into batches,
/// announced 300 ms after the last change: removals, then additions, updates, favourites.
class LIBKS_EXPORT AddressBookSyncableDecorator : public IAddressBook, public ks::ISyncable
{
    Q_OBJECT

public:
    explicit AddressBookSyncableDecorator(const IAddressBookPtr &book);
    ~AddressBookSyncableDecorator() override;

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
    void Sync() override;

private:
    void OnContactsAdded(const IContactList &contacts);
    void OnContactsRemoved(const IContactList &contacts);
    void OnContactsUpdated(const IContactList &contacts);
    void RestartSyncTimer();

    IAddressBookPtr m_book;
    PendingContacts m_added;
    PendingContacts m_removed;
    PendingContacts m_updated;
    bool m_favoritesChanged = false;
    QTimer *m_syncTimer;
};

} // namespace ks::addressbook

#pragma once

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/pendingcontacts.h"

class QTimer;

namespace ks::addressbook {

/// Passes a book's operations through and turns its stream of change signals into batches,
/// announced 300 ms after the last change: removals, then additions, updates, favourites.
/// A large batch is announced in slices, one per turn of the event loop, so that its holders
/// never keep the thread for the whole of it; Sync() announces everything at once.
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
    /// The inner book loads, or the additions of its load are not all announced yet.
    bool IsLoading() const override;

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
    struct Batch
    {
        PendingContacts removed;
        PendingContacts added;
        PendingContacts updated;
        bool favorites = false;
    };

    void OnContactsAdded(const IContactList &contacts);
    void OnContactsRemoved(const IContactList &contacts);
    void OnContactsUpdated(const IContactList &contacts);
    void RestartSyncTimer();
    void QueueBatch();
    // Announces up to `budget` contacts of the queued batches, in order.
    void Announce(qsizetype budget);
    void AnnounceSlice();
    bool AdditionsPending() const;
    /// Follows the inner book's load and the announcement of its additions.
    void TellLoading();

    IAddressBookPtr m_book;
    Batch m_pending;
    // Batches due and not yet wholly announced, oldest first.
    QList<Batch> m_due;
    QTimer *m_syncTimer;
    QTimer *m_sliceTimer;
    bool m_loading = false;
};

} // namespace ks::addressbook

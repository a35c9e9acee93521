#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook {

/// Views that ask whether a contact is online.
enum PresenceView {
    ContactsView = 0,
    ChatListView = 1,
    CallHistoryView = 2,
};

/// Subscribes the SIP account to the presence of the contacts the interface watches.
class LIBKS_EXPORT ICallPresenceMonitor : public QObject
{
    Q_OBJECT

public:
    ICallPresenceMonitor();
    ~ICallPresenceMonitor() override;

    /// The book whose favourites are watched.
    virtual void SetAddressBook(const IAddressBookPtr &book) = 0;
    virtual void SetConversationContact(const IContactPtr &contact) = 0;
    virtual void SetAddressBookContact(const IContactPtr &contact) = 0;
    virtual void SetCallLogContact(const IContactPtr &contact) = 0;
    virtual bool IsOnline(const IContactPtr &contact, int view) const = 0;
    virtual IContactPtr GetAddressBookContact() const = 0;

public slots:
    virtual void ClearPresence() = 0;

signals:
    void presenceUpdated(const QString &sipId, bool isOnline);
};

} // namespace ks::addressbook

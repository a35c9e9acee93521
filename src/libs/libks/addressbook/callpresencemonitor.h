#pragma once

#include <functional>

#include <QtCore/QSet>

#include "libks/addressbook/icallpresencemonitor.h"

class QTimer;

namespace ks::phone {
class IAccount;
}

namespace ks::addressbook {

/// Keeps the account's presence subscriptions to the watched contacts' SIP ids, brought in
/// step 500 ms after the last change.
class LIBKS_EXPORT CallPresenceMonitor : public ICallPresenceMonitor, public ks::ISyncable
{
    Q_OBJECT

public:
    using AccountSource = std::function<ks::phone::IAccount *()>;
    using EnabledSource = std::function<bool()>;

    /// The account is asked for afresh each time; its presence reports are followed only
    /// for the account that exists now.
    CallPresenceMonitor(AccountSource account, EnabledSource enabled);
    ~CallPresenceMonitor() override;

    void SetAddressBook(const IAddressBookPtr &book) override;
    void SetConversationContact(const IContactPtr &contact) override;
    void SetAddressBookContact(const IContactPtr &contact) override;
    void SetCallLogContact(const IContactPtr &contact) override;
    bool IsOnline(const IContactPtr &contact, int view) const override;
    IContactPtr GetAddressBookContact() const override;
    void Sync() override;

public slots:
    void ClearPresence() override;

private:
    static QSet<QString> SipIdsOf(const IContactPtr &contact);
    void Watch(IContactPtr &field, const IContactPtr &contact);
    ks::phone::IAccount *Account() const;

    AccountSource m_account;
    EnabledSource m_enabled;
    IAddressBookPtr m_book;
    IContactPtr m_conversationContact;
    IContactPtr m_addressBookContact;
    IContactPtr m_callLogContact;
    QSet<QString> m_subscribed;
    QTimer *m_syncTimer;
};

} // namespace ks::addressbook

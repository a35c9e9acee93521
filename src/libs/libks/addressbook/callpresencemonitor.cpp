/*
 * Keeps the account's presence subscriptions in line with the watched contacts and the favourites,
 * and tells whether a contact is online. Changes of a watched contact or of the address book's
 * content start a timer, and Sync then sends the account only the difference between the wanted
 * and the subscribed ids. Reports from the account go out as presenceUpdated, while IsOnline asks
 * the account directly. After ClearPresence the book and the contacts have to be set again.
 */
#include "libks/addressbook/callpresencemonitor.h"

#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "phone/account/iaccount.h"

KS_LOG_CATEGORY("libks.callpresence");

namespace ks::addressbook {

namespace {

constexpr int kPresenceSyncDelayMs = 500;
constexpr int kOnline = 1;

QString Joined(const QSet<QString> &ids)
{
    QStringList list(ids.cbegin(), ids.cend());
    // A QSet has no fixed order, so sorting keeps the log lines comparable.
    list.sort();
    return list.join(QStringLiteral(", "));
}

} // namespace

ICallPresenceMonitor::ICallPresenceMonitor() = default;

ICallPresenceMonitor::~ICallPresenceMonitor() = default;

CallPresenceMonitor::CallPresenceMonitor(AccountSource account, EnabledSource enabled)
    : m_account(std::move(account))
    , m_enabled(std::move(enabled))
    , m_syncTimer(new QTimer(this))
{
    // Each start begins the wait anew: changes at 0, 200 and 400 ms lead to one Sync at about 900
    // ms.
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setInterval(kPresenceSyncDelayMs);
    connect(m_syncTimer, &QTimer::timeout, this, &CallPresenceMonitor::Sync);
    if (auto *current = Account()) {
        connect(current, &ks::phone::IAccount::presenceUpdated, this,
            [this](const QString &sipId, int state) {
                emit presenceUpdated(sipId, state == kOnline);
            });
    }
}

CallPresenceMonitor::~CallPresenceMonitor() = default;

ks::phone::IAccount *CallPresenceMonitor::Account() const
{
    // An empty account function counts as no account. m_enabled has no such check and must be
    // callable.
    return m_account ? m_account() : nullptr;
}

QSet<QString> CallPresenceMonitor::SipIdsOf(const IContactPtr &contact)
{
    // The set drops repeated numbers, and a null contact gives an empty set, so unset fields can
    // be passed in as they are.
    QSet<QString> ids;
    if (contact) {
        for (const auto &number : contact->GetSipIds())
            ids.insert(number->GetNumber());
    }
    return ids;
}

void CallPresenceMonitor::SetAddressBook(const IAddressBookPtr &book)
{
    // The timer is the receiver of the book's signals, so it is the timer that has to be
    // disconnected, not this object.
    if (m_book)
        m_book->disconnect(m_syncTimer);
    m_book = book;
    if (m_book) {
        connect(m_book.data(), &IAddressBook::favoriteChanged, m_syncTimer,
            qOverload<>(&QTimer::start));
        connect(
            m_book.data(), &IAddressBook::contactsAdded, m_syncTimer, qOverload<>(&QTimer::start));
        connect(m_book.data(), &IAddressBook::contactsRemoved, m_syncTimer,
            qOverload<>(&QTimer::start));
    }
    // A new book is applied at once, without the delay. With a null book the favourites drop out
    // of the wanted ids.
    Sync();
}

void CallPresenceMonitor::Watch(IContactPtr &field, const IContactPtr &contact)
{
    // Setting the same contact again doesn't put off a Sync that is already waiting.
    if (field == contact)
        return;
    field = contact;
    m_syncTimer->start();
}

void CallPresenceMonitor::SetConversationContact(const IContactPtr &contact)
{
    Watch(m_conversationContact, contact);
}

void CallPresenceMonitor::SetAddressBookContact(const IContactPtr &contact)
{
    Watch(m_addressBookContact, contact);
}

void CallPresenceMonitor::SetCallLogContact(const IContactPtr &contact)
{
    Watch(m_callLogContact, contact);
}

IContactPtr CallPresenceMonitor::GetAddressBookContact() const
{
    return m_addressBookContact;
}

bool CallPresenceMonitor::IsOnline(const IContactPtr &contact, int view) const
{
    auto *account = Account();
    if (!contact || !account || !m_enabled())
        return false;
    // These filters follow what Sync subscribes to: favourites and the one contact watched for
    // each view. A contact outside its view's set is reported offline without asking the account.
    // Other view values pass unfiltered.
    if (view == ContactsView && !contact->IsFavorite() && contact != m_addressBookContact)
        return false;
    if (view == ChatListView && contact != m_conversationContact)
        return false;
    if (view == CallHistoryView && contact != m_callLogContact)
        return false;
    const QSet<QString> ids = SipIdsOf(contact);
    // One online id is enough; a contact without SIP ids is offline.
    return std::any_of(ids.cbegin(), ids.cend(),
        [account](const QString &id) { return account->GetPresenceState(id) == kOnline; });
}

void CallPresenceMonitor::Sync()
{
    auto *account = Account();
    if (!account || !m_enabled())
        return;
    // A union, so an id shared by two watched contacts is subscribed once and stays while either
    // of them needs it.
    QSet<QString> wanted = SipIdsOf(m_conversationContact) + SipIdsOf(m_addressBookContact) +
        SipIdsOf(m_callLogContact);
    if (m_book) {
        for (const auto &contact : m_book->GetContacts()) {
            if (contact && contact->IsFavorite())
                wanted += SipIdsOf(contact);
        }
    }
    // With 101 and 102 subscribed and 102 and 103 wanted, 101 is dropped, 103 is added and 102 is
    // left untouched.
    const QSet<QString> toUnsubscribe = m_subscribed - wanted;
    const QSet<QString> toSubscribe = wanted - m_subscribed;
    if (!toSubscribe.isEmpty())
        LOG_DEBUG() << "subscribe to [" + Joined(toSubscribe) + "]";
    if (!toUnsubscribe.isEmpty())
        LOG_DEBUG() << "unsubscribe from [" + Joined(toUnsubscribe) + "]";
    // m_subscribed still holds the old set during both loops; it is replaced once the failed ids
    // have been taken out.
    for (const auto &id : toUnsubscribe)
        account->UnsubscribeFromPresence(id);
    for (const auto &id : toSubscribe) {
        // Left out of the subscribed set, so the next pass tries it again.
        if (!account->SubscribeToPresence(id))
            wanted.remove(id);
    }
    m_subscribed = wanted;
    for (const auto *watched :
        { &m_addressBookContact, &m_conversationContact, &m_callLogContact }) {
        const QSet<QString> ids = SipIdsOf(*watched);
        if (!ids.isEmpty())
            emit presenceUpdated(*ids.cbegin(), false);
    }
}

void CallPresenceMonitor::ClearPresence()
{
    LOG_DEBUG() << "clear all subscriptions";
    // A Sync still waiting must not run after the clearing.
    m_syncTimer->stop();
    // Forgotten together with the account's own subscriptions below, so the next Sync requests
    // every wanted id again.
    m_subscribed.clear();
    m_conversationContact.reset();
    m_addressBookContact.reset();
    m_callLogContact.reset();
    // The book may live on elsewhere, and its signals would otherwise restart the timer.
    if (m_book)
        m_book->disconnect(m_syncTimer);
    m_book.reset();
    if (auto *account = Account())
        account->UnsubscribeFromAllPresence();
}

} // namespace ks::addressbook

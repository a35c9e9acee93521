#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

class QTimer;

#include "libks/addressbook/addressbookbase.h"
#include "libks/addressbook/personalcontact.h"

namespace ks::chat {
class IContact;
class IContactList;
} // namespace ks::chat

namespace ks::addressbook {

/// Most personal contacts a user may keep.
constexpr int kMaxPersonalContacts = 10000;

/// The contacts the user made, kept by the chat service: one personal contact per chat
/// contact of the session's contact list, following the list's announcements.
class LIBKS_EXPORT PersonalAddressBook : public AddressBookBase, private PersonalContactHolder
{
    Q_OBJECT

public:
    PersonalAddressBook();
    ~PersonalAddressBook() override;

    static IAddressBookPtr Create();

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    IContactList GetFavoriteContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    int GetType() const override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    /// Sends copies of the contacts in one batch, never past the contact limit; the members
    /// arrive when the service announces them.
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool RemoveContacts() override;
    bool SetFavoriteContacts(const ks::addressbook::IContactList &favorite) override;
    void SetChatContactsList(const QSharedPointer<ks::chat::IContactList> &list);

signals:
    /// Every contact of one AddContacts batch is now a member: `stored` holds the members in
    /// the order of their `sources`. A batch the service never confirms is never announced.
    void contactsStored(
        const ks::addressbook::IContactList &sources, const ks::addressbook::IContactList &stored);

private:
    using ChatContactPtr = QSharedPointer<chat::IContact>;
    struct PendingBatch
    {
        IContactList sources;
        IContactList stored;
        QList<ChatContactPtr> chatContacts;
        qsizetype waiting = 0;
    };

    IContactPtr MakeContact(const ChatContactPtr &chatContact, const QString &id);
    IContactPtr FindOrMakeContact(const ChatContactPtr &chatContact);
    IContactPtr FindContact(const ChatContactPtr &chatContact) const;
    void SetContacts(const QList<ChatContactPtr> &chatContacts);
    void JoinQueued();
    void OnContactsChanged();
    bool JoinContact(const IContactPtr &contact);
    bool LeaveContact(const IContactPtr &contact);
    void JoinContacts(const IContactList &contacts);
    void LeaveContacts(const IContactList &contacts);
    void SyncFavorite(const IContactPtr &member, bool save);
    void OnContactUpdated(const IContactPtr &member);
    void OnContactFavoriteUpdated(const IContactPtr &member);
    void OnContactIdUpdated(const IContactPtr &member, const QString &id);
    void OnMemberFavoriteUpdated(PersonalContact &member) override;
    void OnMemberIdChanged(PersonalContact &member, const QString &id) override;
    void OnMemberEditStopped(PersonalContact &member) override;
    IContactPtr MemberOf(const IContact &contact) const;
    void ConnectMember(const IContactPtr &contact);
    void DisconnectMember(const IContactPtr &contact);
    void NoteStored(const IContactPtr &member);
    void AnnounceStoredBatches();

    IContactList m_contacts;
    QSet<const IContact *> m_members;
    IContactList m_favoriteContacts;
    QHash<QString, IContactPtr> m_contactsById;
    QSharedPointer<chat::IContactList> m_chatContacts;
    // Batches sent and not yet all members, and where each sent chat contact belongs.
    QHash<quint64, PendingBatch> m_pendingBatches;
    QHash<const chat::IContact *, QPair<quint64, qsizetype>> m_pendingChatContacts;
    QList<quint64> m_storedBatches;
    quint64 m_nextBatch = 0;
    bool m_settingFavorites = false;
    // Chat contacts of the last whole list not joined yet: a long list joins a slice per
    // turn of the event loop. A queued contact removed meanwhile leaves the set.
    QList<ChatContactPtr> m_queue;
    QSet<const chat::IContact *> m_queued;
    QTimer *m_queueTimer = nullptr;
};

} // namespace ks::addressbook

#pragma once

#include "impl/conferenceroom.h"
#include "impl/contact.h"
#include "impl/link.h"
#include "impl/store.h"
#include "impl/user.h"
#include "kschat/icontactlist.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QPointer>

namespace ks::chat::impl {

/// Personal contacts, company users and conference rooms, kept in step with the service.
class ContactList final : public IContactList
{
    Q_OBJECT

public:
    explicit ContactList(Link *link);

    /// Replaces the whole sets (from the service or the local store); objects of the same id
    /// are kept and updated.
    void SyncContacts(const QJsonArray &contacts);
    void SyncUsers(const QJsonArray &users);
    void SyncRooms(const QJsonArray &rooms);
    /// Makes the users of entries [from, from + count) that are not known yet, unseen until
    /// the SyncUsers that follows takes them: a long list is made over several turns.
    void PrepareUsers(const QJsonArray &users, qsizetype from, qsizetype count);
    /// Handles a pushed update; false when it is not about this list.
    bool OnPush(const QString &kind, const QJsonObject &update);
    void Clear();

    QList<QJsonObject> ContactsJson() const;
    QList<store::UserRecord> UserRecords() const;
    QList<QJsonObject> RoomsJson() const;
    QSharedPointer<User> UserOf(const QString &account) const;

    CList GetContacts() const override;
    IContactPtr CreateContact() override;
    IContactPtr CreateBatchContact() override;
    bool AddContacts(const CList &contacts) override;
    void CleanContacts() override;
    IContactPtr FindContact(const QString &id) const override;
    UserList GetUsers(bool deleted) const override;
    IUserPtr FindUser(const QString &account) const override { return UserOf(account); }
    IConferenceRoomPtrList GetConferenceRooms() const override;

private:
    QSharedPointer<Contact> ContactOf(const QString &id) const;
    QSharedPointer<Contact> TakeCreated(const QString &id);
    QSharedPointer<ConferenceRoom> RoomOf(const QString &account) const;
    void OnContactPushed(const QJsonObject &json);
    void OnContactRemoved(const QString &id);
    void OnUserPushed(const QJsonObject &json);
    void OnUserRemoved(const QString &account);
    void OnRoomPushed(const QJsonObject &json);
    void OnRoomRemoved(const QString &account);

    QPointer<Link> m_link;
    QList<QSharedPointer<Contact>> m_contacts;
    QList<QWeakPointer<Contact>> m_created;
    QList<QSharedPointer<User>> m_users;
    QHash<QString, QSharedPointer<User>> m_preparedUsers;
    QList<QSharedPointer<ConferenceRoom>> m_rooms;
};

} // namespace ks::chat::impl

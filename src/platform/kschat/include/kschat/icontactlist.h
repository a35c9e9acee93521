#pragma once

#include "kschat/iconferenceroom.h"
#include "kschat/icontact.h"
#include "kschat/iuser.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// The user's personal contacts, the company's users and its conference rooms.
class KSCHAT_EXPORT IContactList : public QObject
{
    Q_OBJECT

public:
    using CList = IContactPtrList;
    using UserList = IUserPtrList;

    ~IContactList() override = default;

    /// Stored personal contacts, ordered by name (a strict weak order, ties by id).
    virtual CList GetContacts() const = 0;
    /// A new contact to be filled and saved on its own (Save); not yet in the list.
    virtual IContactPtr CreateContact() = 0;
    /// A new contact to be filled and handed to AddContacts; not yet in the list.
    virtual IContactPtr CreateBatchContact() = 0;
    /// Stores the contacts in one request; false when it cannot be sent. Each stored contact
    /// is announced with contactAdded.
    virtual bool AddContacts(const CList &contacts) = 0;
    /// Deletes every personal contact; cleanContactsFinished follows.
    virtual void CleanContacts() = 0;
    virtual IContactPtr FindContact(const QString &id) const = 0;

    /// Users whose deleted mark equals the flag, ordered by name (strict weak, ties by id).
    virtual UserList GetUsers(bool deleted) const = 0;
    virtual IUserPtr FindUser(const QString &account) const = 0;

    virtual IConferenceRoomPtrList GetConferenceRooms() const = 0;

signals:
    void contactsChanged();
    void contactAdded(const ks::chat::IContactPtr &contact);
    void contactRemoved(const ks::chat::IContactPtr &contact);
    /// `cleaned` is false when the service refused or was not reached.
    void cleanContactsFinished(bool cleaned);
    void usersChanged();
    void userAdded(const ks::chat::IUserPtr &user);
    void userRemoved(const ks::chat::IUserPtr &user);
    void confRoomsChanged();
    void confRoomAdded(const ks::chat::IConferenceRoomPtr &room);
    void confRoomRemoved(const ks::chat::IConferenceRoomPtr &room);
};

} // namespace ks::chat

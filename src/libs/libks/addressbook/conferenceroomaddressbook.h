#pragma once

#include <QtCore/QHash>

#include "libks/addressbook/addressbookbase.h"
#include "libks/addressbook/conferenceroomcontact.h"

namespace ks::chat {
class IContactList;
}

namespace ks::addressbook {

/// The company's conference rooms, one read-only contact per room of the chat contact list.
class LIBKS_EXPORT ConferenceRoomAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    ConferenceRoomAddressBook();
    ~ConferenceRoomAddressBook() override;

    static IAddressBookPtr Create();
    /// How the rooms find their creators' contexts; rooms made later use it.
    void SetCreatorFinder(CreatorFinder findCreator);

    IContactList GetContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    int GetType() const override;

public slots:
    void SetChatContactsList(const QSharedPointer<ks::chat::IContactList> &chatContacts);

private:
    using RoomPtr = QSharedPointer<ks::chat::IConferenceRoom>;

    bool OnContactAdded(const IContactPtr &contact);
    void OnContactsAdded(const IContactList &contacts);
    bool OnContactRemoved(const IContactPtr &contact);
    void OnContactsRemoved(const IContactList &contacts);
    void SetConferenceRooms(const QList<RoomPtr> &rooms);
    void OnConferenceRoomsChanged();
    void OnConferenceRoomAdded(const RoomPtr &room);
    void OnConferenceRoomRemoved(const RoomPtr &room);

    IContactList m_contacts;
    QHash<QString, IContactPtr> m_byId;
    QSharedPointer<ks::chat::IContactList> m_chatContacts;
    CreatorFinder m_findCreator;
};

} // namespace ks::addressbook

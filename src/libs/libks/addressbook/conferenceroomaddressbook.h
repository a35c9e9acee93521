#pragma once

#include <QtCore/QHash>

#include "libks/addressbook/conferenceroomcontact.h"
#include "libks/addressbook/iaddressbook.h"

namespace ks::chat {
class IContactList;
}

namespace ks::addressbook {

/// The company's conference rooms, one read-only contact per room of the chat contact list.
class LIBKS_EXPORT ConferenceRoomAddressBook : public IAddressBook
{
    Q_OBJECT

public:
    ConferenceRoomAddressBook();
    ~ConferenceRoomAddressBook() override;

    static IAddressBookPtr Create();
    /// How the rooms find their creators' contexts; rooms made later use it.
    void SetCreatorFinder(CreatorFinder findCreator);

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
    void SetChatContactsList(const QSharedPointer<ks::chat::IContactList> &chatContacts);

private:
    using RoomPtr = QSharedPointer<ks::chat::IConferenceRoom>;

    bool OnContactAdded(const IContactPtr &contact);
    void OnContactsAdded(const IContactList &contacts);
    bool OnContactRemoved(const IContactPtr &contact);
    void OnContactsRemoved(const IContactList &contacts);
    void OnContactUpdated();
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

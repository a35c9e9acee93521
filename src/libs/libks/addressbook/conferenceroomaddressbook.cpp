/*
 * Keeps one contact per conference room in step with a chat contact list. A full change of that
 * list rebuilds the book, while a single addition or removal touches one contact. Both ways end in
 * OnContactAdded and OnContactRemoved, which update the ordered list and the id index together;
 * the batch versions silence their signals and send one for the whole batch. Each contact gets its
 * creator finder when it is made, so the finder has to be set before the rooms arrive to reach
 * them.
 */
#include "libks/addressbook/conferenceroomaddressbook.h"

#include <QtCore/QSignalBlocker>

#include "common/logger/logger.h"
#include "kschat/icontactlist.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

ConferenceRoomAddressBook::ConferenceRoomAddressBook() = default;

ConferenceRoomAddressBook::~ConferenceRoomAddressBook() = default;

IAddressBookPtr ConferenceRoomAddressBook::Create()
{
    return IAddressBookPtr(new ConferenceRoomAddressBook);
}

void ConferenceRoomAddressBook::SetCreatorFinder(CreatorFinder findCreator)
{
    m_findCreator = std::move(findCreator);
}

void ConferenceRoomAddressBook::SetChatContactsList(
    const QSharedPointer<chat::IContactList> &chatContacts)
{
    // The previous list is disconnected first. Otherwise its signals would go on changing the
    // book, and setting the same list again would run each slot twice per signal.
    if (m_chatContacts)
        m_chatContacts->disconnect(this);
    m_chatContacts = chatContacts;
    if (!chatContacts)
        return;
    connect(chatContacts.data(), &chat::IContactList::confRoomsChanged, this,
        &ConferenceRoomAddressBook::OnConferenceRoomsChanged);
    connect(chatContacts.data(), &chat::IContactList::confRoomAdded, this,
        &ConferenceRoomAddressBook::OnConferenceRoomAdded);
    connect(chatContacts.data(), &chat::IContactList::confRoomRemoved, this,
        &ConferenceRoomAddressBook::OnConferenceRoomRemoved);
    // The signals report later changes only, so the rooms the list already holds are taken over
    // here.
    SetConferenceRooms(chatContacts->GetConferenceRooms());
}

void ConferenceRoomAddressBook::SetConferenceRooms(const QList<RoomPtr> &rooms)
{
    // The copy is needed: OnContactRemoved() takes entries out of m_contacts, which must not be
    // the list being walked.
    const IContactList previous = m_contacts;
    OnContactsRemoved(previous);
    IContactList made;
    made.reserve(rooms.size());
    for (const auto &room : rooms) {
        if (room)
            made.append(ConferenceRoomContact::Create(room, m_findCreator));
    }
    // Listeners get one contactsRemoved and then one contactsAdded. Both go out even with an empty
    // list, so the first fill starts with an empty contactsRemoved.
    OnContactsAdded(made);
}

void ConferenceRoomAddressBook::OnConferenceRoomsChanged()
{
    SetConferenceRooms(m_chatContacts ? m_chatContacts->GetConferenceRooms() : QList<RoomPtr>());
}

void ConferenceRoomAddressBook::OnConferenceRoomAdded(const RoomPtr &room)
{
    if (!room)
        return;
    // Announced again (a reconnect, a repeated push): the room replaces its old contact
    // instead of appearing twice.
    if (const IContactPtr known = m_byId.value(room->GetAccount())) {
        const auto *contact = qobject_cast<ConferenceRoomContact *>(known.data());
        // The same room object needs no new contact, since the contact already follows its changed
        // signal. A different object under the same account does, because the old contact listens
        // to the old object.
        if (contact && contact->GetRoom() == room)
            return;
        OnContactRemoved(known);
    }
    OnContactAdded(ConferenceRoomContact::Create(room, m_findCreator));
}

void ConferenceRoomAddressBook::OnConferenceRoomRemoved(const RoomPtr &room)
{
    if (!room)
        return;
    // The contact is found by account, which is also its id, so the room passed in need not be the
    // same object the contact was made from.
    if (const IContactPtr known = m_byId.value(room->GetAccount()))
        OnContactRemoved(known);
}

void ConferenceRoomAddressBook::OnContactsAdded(const IContactList &contacts)
{
    IContactList added;
    {
        // Drops the contactAdded signals sent inside the loop. The inner scope must end before the
        // emit below, or the batch signal would be blocked as well.
        const QSignalBlocker blocker(this);
        for (const auto &contact : contacts) {
            // Only accepted contacts are reported: for rooms A, B and A again, the second A is
            // refused and the signal carries two contacts.
            if (OnContactAdded(contact))
                added.append(contact);
        }
    }
    emit contactsAdded(added);
}

void ConferenceRoomAddressBook::OnContactsRemoved(const IContactList &contacts)
{
    IContactList removed;
    {
        // Same pattern as for adding: single signals are held back, and the blocker is gone before
        // the batch signal is sent.
        const QSignalBlocker blocker(this);
        for (const auto &contact : contacts) {
            if (OnContactRemoved(contact))
                removed.append(contact);
        }
    }
    emit contactsRemoved(removed);
}

bool ConferenceRoomAddressBook::OnContactAdded(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Cannot add null contact to addressbook";
        return false;
    }
    if (contact->GetType() != ConferenceRoom) {
        LOG_WARN() << Q_FUNC_INFO << " Only conference rooms can be added";
        return false;
    }
    // Ids must be unique. A second contact with a known id would replace the entry in the index
    // while the list kept both.
    if (m_byId.contains(contact->GetId())) {
        LOG_WARN() << Q_FUNC_INFO << " Conference room is already added";
        return false;
    }
    m_contacts.append(contact);
    m_byId.insert(contact->GetId(), contact);
    // Told its member: sender() would walk every connection made to the book.
    const QWeakPointer<IContact> member = contact;
    // The lambda holds a weak pointer because a strong one, stored in the contact's own
    // connection, would keep the contact alive as long as that connection lasts.
    connect(contact.data(), &IContact::contactUpdated, this, [this, member] {
        if (const IContactPtr updated = member.toStrongRef())
            emit contactUpdated(updated);
    });
    emit contactAdded(contact);
    return true;
}

bool ConferenceRoomAddressBook::OnContactRemoved(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Cannot remove null contact from addressbook";
        return false;
    }
    m_contacts.removeOne(contact);
    // The index entry goes only if it points to this very contact, so another contact under the
    // same id stays reachable.
    if (m_byId.value(contact->GetId()) == contact)
        m_byId.remove(contact->GetId());
    // A removed contact may still be held elsewhere; without this its updates would go on being
    // announced by the book.
    contact->disconnect(this);
    emit contactRemoved(contact);
    return true;
}

IContactList ConferenceRoomAddressBook::GetContacts() const
{
    return m_contacts;
}

IContactPtr ConferenceRoomAddressBook::GetContact(const QString &id) const
{
    // An unknown id gives a null pointer.
    return m_byId.value(id);
}

int ConferenceRoomAddressBook::GetType() const
{
    return ConferenceRoomBook;
}

} // namespace ks::addressbook

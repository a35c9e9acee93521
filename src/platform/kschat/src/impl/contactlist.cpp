/*
 * Keeps contacts, users and conference rooms as shared objects that outlive single updates, so a
 * caller's pointer goes on showing current data. Whole lists come in through the Sync methods and
 * single changes through OnPush; both update a known object in place and make a new one otherwise.
 * Changes that come by push also mark the matching part of the link dirty, while the Sync methods
 * leave that to their caller. The JSON and record getters hand the contents out in list order,
 * whereas GetContacts and GetUsers sort by name.
 */
#include "impl/contactlist.h"

#include "impl/ordering.h"
#include "logging.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>
#include <vector>

namespace ks::chat::impl {

namespace {

// Empty when the key is missing; callers treat that as no id.
QString Id(const QJsonObject &json)
{
    return json.value(QStringLiteral("id")).toString();
}

QString Account(const QJsonObject &json)
{
    return json.value(QStringLiteral("account")).toString();
}

} // namespace

ContactList::ContactList(Link *link)
    : m_link(link)
{
}

void ContactList::Clear()
{
    // The lists go without removed signals for the single objects and without marking the link
    // dirty, unlike a cleaning reported by the service. The three signals follow once everything
    // is empty.
    m_preparedUsers.clear();
    m_contacts.clear();
    m_created.clear();
    m_users.clear();
    m_rooms.clear();
    emit contactsChanged();
    emit usersChanged();
    emit confRoomsChanged();
}

QSharedPointer<Contact> ContactList::ContactOf(const QString &id) const
{
    for (const auto &contact : m_contacts) {
        // An empty id must not match, or a contact without an id would be returned for it.
        if (!id.isEmpty() && contact->GetId() == id)
            return contact;
    }
    return {};
}

QSharedPointer<Contact> ContactList::TakeCreated(const QString &id)
{
    for (int i = 0; i < m_created.size(); ++i) {
        // The list holds weak pointers, so a contact its creator has dropped comes back null here
        // and is passed over.
        const QSharedPointer<Contact> contact = m_created.at(i).toStrongRef();
        if (contact && contact->GetId() == id) {
            // Taken out because the contact is about to join m_contacts. The index is not used
            // again after the removal.
            m_created.removeAt(i);
            return contact;
        }
    }
    // A search without a hit also sweeps out the entries whose contact is gone, which keeps the
    // list from growing with abandoned ones.
    m_created.erase(std::remove_if(m_created.begin(), m_created.end(),
                        [](const QWeakPointer<Contact> &weak) { return weak.isNull(); }),
        m_created.end());
    return {};
}

QSharedPointer<User> ContactList::UserOf(const QString &account) const
{
    // A linear search, fine for single pushes; the Sync methods build a hash instead.
    for (const auto &user : m_users) {
        if (user->GetAccount() == account)
            return user;
    }
    return {};
}

QSharedPointer<ConferenceRoom> ContactList::RoomOf(const QString &account) const
{
    for (const auto &room : m_rooms) {
        if (room->GetAccount() == account)
            return room;
    }
    return {};
}

// The whole sets are matched by key once: a list of thousands stays linear.
void ContactList::SyncContacts(const QJsonArray &contacts)
{
    QHash<QString, QSharedPointer<Contact>> known;
    known.reserve(m_contacts.size());
    for (const auto &contact : std::as_const(m_contacts)) {
        const QString id = contact->GetId();
        // Of several contacts with one id the first is used, as in ContactOf.
        if (!id.isEmpty() && !known.contains(id))
            known.insert(id, contact);
    }
    QList<QSharedPointer<Contact>> next;
    next.reserve(contacts.size());
    // Tracks the objects themselves, not ids, so an old contact without an id also counts as gone.
    // With a and b known and b and c coming in, b is updated, c is made and a is marked removed.
    QSet<const Contact *> kept;
    for (const QJsonValue &value : contacts) {
        const QJsonObject json = value.toObject();
        const QString id = Id(json);
        // An entry without an id can match nothing and always gets a new object.
        QSharedPointer<Contact> contact = id.isEmpty() ? nullptr : known.value(id);
        if (contact)
            contact->Apply(json);
        else
            contact = QSharedPointer<Contact>::create(m_link, json);
        kept.insert(contact.data());
        next.append(contact);
    }
    // The removed signals go out while m_contacts still holds the old list; contactsChanged comes
    // after the new one is in place.
    for (const auto &contact : std::as_const(m_contacts)) {
        if (!kept.contains(contact.data()))
            contact->MarkRemoved();
    }
    m_contacts = next;
    emit contactsChanged();
}

void ContactList::SyncUsers(const QJsonArray &users)
{
    QHash<QString, QSharedPointer<User>> known;
    known.reserve(m_users.size());
    for (const auto &user : std::as_const(m_users)) {
        if (!known.contains(user->GetAccount()))
            known.insert(user->GetAccount(), user);
    }
    QList<QSharedPointer<User>> next;
    next.reserve(users.size());
    for (const QJsonValue &value : users) {
        const QJsonObject json = value.toObject();
        const QString account = Account(json);
        QSharedPointer<User> user = known.value(account);
        // Known users are updated, then prepared ones are taken, and only the rest are made here.
        // A prepared user is not updated from this JSON, so PrepareUsers must have been given the
        // same list.
        if (user)
            user->Update(json);
        else if (!(user = m_preparedUsers.take(account)))
            user = User::Create(m_link, json);
        next.append(user);
    }
    // Prepared users that no entry took are dropped, so they cannot turn up in a later sync.
    m_preparedUsers.clear();
    m_users = next;
    emit usersChanged();
}

void ContactList::PrepareUsers(const QJsonArray &users, qsizetype from, qsizetype count)
{
    if (from == 0)
        m_preparedUsers.clear(); // made for an earlier list
    // Users already listed are skipped, since SyncUsers will update those objects.
    QSet<QString> known;
    for (const auto &user : std::as_const(m_users))
        known.insert(user->GetAccount());
    // The last part may be short: with 2500 users, from 2000 and count 1000, the end is 2500. A
    // start past the end makes nothing.
    const qsizetype end = qMin(users.size(), from + count);
    for (qsizetype i = from; i < end; ++i) {
        const QJsonObject json = users.at(i).toObject();
        const QString account = Account(json);
        // The second test keeps the first of two entries with the same account.
        if (!known.contains(account) && !m_preparedUsers.contains(account))
            m_preparedUsers.insert(account, User::Create(m_link, json));
    }
}

void ContactList::SyncRooms(const QJsonArray &rooms)
{
    QHash<QString, QSharedPointer<ConferenceRoom>> known;
    known.reserve(m_rooms.size());
    for (const auto &room : std::as_const(m_rooms)) {
        if (!known.contains(room->GetAccount()))
            known.insert(room->GetAccount(), room);
    }
    // The new list takes the order of the incoming one. Rooms missing from it are dropped without
    // a signal of their own.
    QList<QSharedPointer<ConferenceRoom>> next;
    next.reserve(rooms.size());
    for (const QJsonValue &value : rooms) {
        const QJsonObject json = value.toObject();
        QSharedPointer<ConferenceRoom> room = known.value(Account(json));
        if (room)
            room->Apply(json);
        else
            room = QSharedPointer<ConferenceRoom>::create(json);
        next.append(room);
    }
    m_rooms = next;
    emit confRoomsChanged();
}

// True means the kind belongs to this list, even if the update changed nothing, for instance
// because its id was empty or unknown. The handlers use m_link unchecked, so pushes must come
// while the link exists.
bool ContactList::OnPush(const QString &kind, const QJsonObject &update)
{
    if (kind == QLatin1String("contact.added") || kind == QLatin1String("contact.changed")) {
        OnContactPushed(update.value(QStringLiteral("contact")).toObject());
    } else if (kind == QLatin1String("contact.removed")) {
        OnContactRemoved(update.value(QStringLiteral("id")).toString());
    } else if (kind == QLatin1String("contacts.cleaned")) {
        // CleanContacts may have emptied the list already when its reply came first; then there is
        // nothing to announce again.
        if (m_contacts.isEmpty())
            return true;
        SyncContacts(QJsonArray());
        m_link->MarkDirty(Link::Contacts);
    } else if (kind == QLatin1String("user.added") || kind == QLatin1String("user.changed")) {
        OnUserPushed(update.value(QStringLiteral("user")).toObject());
    } else if (kind == QLatin1String("user.removed")) {
        OnUserRemoved(update.value(QStringLiteral("account")).toString());
    } else if (kind == QLatin1String("presence")) {
        if (const auto user = UserOf(update.value(QStringLiteral("account")).toString())) {
            // The update is passed on whole, with its status value repeated under the key code.
            // Presence for an unknown account is ignored.
            QJsonObject status = update;
            status.insert(QStringLiteral("code"), update.value(QStringLiteral("status")));
            user->UpdateStatus(status);
            m_link->MarkDirty(Link::Users);
        }
    } else if (kind == QLatin1String("room.added") || kind == QLatin1String("room.changed")) {
        OnRoomPushed(update.value(QStringLiteral("room")).toObject());
    } else if (kind == QLatin1String("room.removed")) {
        OnRoomRemoved(update.value(QStringLiteral("account")).toString());
    } else {
        return false;
    }
    return true;
}

void ContactList::OnContactPushed(const QJsonObject &json)
{
    const QString id = Id(json);
    if (id.isEmpty())
        return;
    m_link->MarkDirty(Link::Contacts);
    // A known contact announces the change through its own signals; the list emits nothing.
    if (const auto known = ContactOf(id)) {
        known->Apply(json);
        return;
    }
    // A contact made by CreateContact joins the list as the same object, so its creator's pointer
    // and the listed one stay one contact.
    QSharedPointer<Contact> contact = TakeCreated(id);
    if (contact)
        contact->Apply(json);
    else
        contact = QSharedPointer<Contact>::create(m_link, json);
    m_contacts.append(contact);
    emit contactAdded(contact);
}

void ContactList::OnContactRemoved(const QString &id)
{
    // This strong pointer keeps the contact alive after it leaves the list, for the signals below.
    const auto contact = ContactOf(id);
    if (!contact)
        return;
    // Taken out before the signals, so a listener that looks the id up no longer finds it.
    m_contacts.removeAll(contact);
    m_link->MarkDirty(Link::Contacts);
    contact->MarkRemoved();
    emit contactRemoved(contact);
}

void ContactList::OnUserPushed(const QJsonObject &json)
{
    const QString account = Account(json);
    if (account.isEmpty())
        return;
    m_link->MarkDirty(Link::Users);
    // A known account is updated in place, and userAdded is kept for new ones.
    if (const auto known = UserOf(account)) {
        known->Update(json);
        return;
    }
    const auto user = User::Create(m_link, json);
    m_users.append(user);
    emit userAdded(user);
}

void ContactList::OnUserRemoved(const QString &account)
{
    const auto user = UserOf(account);
    if (!user)
        return;
    // This takes the user out of the list altogether. A user that is merely flagged as deleted
    // stays and is returned by GetUsers(true).
    m_users.removeAll(user);
    m_link->MarkDirty(Link::Users);
    emit userRemoved(user);
}

void ContactList::OnRoomPushed(const QJsonObject &json)
{
    const QString account = Account(json);
    if (account.isEmpty())
        return;
    m_link->MarkDirty(Link::Rooms);
    // Applied to the existing object, so pointers from GetConferenceRooms see the new data.
    if (const auto known = RoomOf(account)) {
        known->Apply(json);
        return;
    }
    const auto room = QSharedPointer<ConferenceRoom>::create(json);
    m_rooms.append(room);
    emit confRoomAdded(room);
}

void ContactList::OnRoomRemoved(const QString &account)
{
    const auto room = RoomOf(account);
    if (!room)
        return;
    // The room leaves the list before confRoomRemoved; the local pointer still holds it for the
    // listeners.
    m_rooms.removeAll(room);
    m_link->MarkDirty(Link::Rooms);
    emit confRoomRemoved(room);
}

QList<QJsonObject> ContactList::ContactsJson() const
{
    QList<QJsonObject> list;
    // Local edits that were not saved are included, since they live in the same JSON.
    for (const auto &contact : m_contacts)
        list.append(contact->ToJson());
    return list;
}

QList<store::UserRecord> ContactList::UserRecords() const
{
    QList<store::UserRecord> list;
    list.reserve(m_users.size());
    // Pairs the user's record with its presence, which are kept apart in the store's record too.
    for (const auto &user : m_users)
        list.append({ user->Record(), user->PresenceJson() });
    return list;
}

QList<QJsonObject> ContactList::RoomsJson() const
{
    QList<QJsonObject> list;
    for (const auto &room : m_rooms)
        list.append(room->ToJson());
    return list;
}

IContactList::CList ContactList::GetContacts() const
{
    // The names are read once, not at every comparison: each read is a look-up in the JSON.
    struct Keyed
    {
        NameKey name;
        // Points at the element in m_contacts, which saves copying shared pointers during the
        // sort. It stays valid because the list is not changed before the result is built.
        const QSharedPointer<Contact> *contact;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_contacts.size());
    for (const auto &contact : m_contacts)
        keyed.push_back(
            { { contact->GetFirstName(), contact->GetLastName(), contact->GetId() }, &contact });
    // Stable, so contacts that compare equal keep their list order.
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const Keyed &a, const Keyed &b) { return LessByName(a.name, b.name); });
    CList list;
    list.reserve(qsizetype(keyed.size()));
    for (const Keyed &each : keyed)
        list.append(*each.contact);
    return list;
}

IContactPtr ContactList::CreateContact()
{
    const auto contact = QSharedPointer<Contact>::create(m_link);
    // Held weakly and not listed yet: it shows up in GetContacts only after the service has
    // reported it, and it vanishes if the caller drops it.
    m_created.append(contact);
    return contact;
}

IContactPtr ContactList::CreateBatchContact()
{
    return CreateContact();
}

bool ContactList::AddContacts(const CList &contacts)
{
    // Refused at once when offline; nothing is queued for later.
    if (!m_link || !m_link->IsOnline())
        return false;
    QJsonArray batch;
    QList<QSharedPointer<Contact>> objects;
    for (const IContactPtr &each : contacts) {
        const auto contact = each.objectCast<Contact>();
        // Null if the contact is of another class. One that has an id is already stored and is
        // skipped as well.
        if (!contact || !contact->GetId().isEmpty())
            continue; // only new contacts made by this list
        batch.append(contact->ToJson());
        // Filled in step with batch, so position i means the same contact in the request and in
        // objects.
        objects.append(contact);
    }
    if (batch.isEmpty())
        return false;
    // The strong pointers captured in the handler keep the new contacts alive while the request is
    // pending, as m_created holds them only weakly. A true result means the request was handed to
    // the link, not that the contacts were stored.
    m_link->Send(QStringLiteral("contacts.add"),
        QJsonObject { { QStringLiteral("contacts"), batch } }, this,
        [objects](const ServiceReply &reply) {
            if (!reply.ok()) {
                qCWarning(lcChatContacts) << "contacts not added:" << reply.error << reply.text;
                return;
            }
            // The stored contacts come back in the order sent: the objects take their ids,
            // so the announcements that follow carry the very objects the caller filled.
            const QJsonArray stored = reply.data.toArray();
            // Bounded by both lists: if three were sent and two come back, the third stays without
            // an id.
            for (int i = 0; i < stored.size() && i < objects.size(); ++i)
                objects.at(i)->SetId(Id(stored.at(i).toObject()));
        });
    return true;
}

void ContactList::CleanContacts()
{
    // Without a link nothing is asked, but the caller still hears the end.
    if (!m_link) {
        qCWarning(lcChatContacts) << "contacts not cleaned: offline";
        QTimer::singleShot(0, this, [this] { emit cleanContactsFinished(false); });
        return;
    }
    m_link->Send(
        QStringLiteral("contacts.clean"), QJsonObject(), this, [this](const ServiceReply &reply) {
            // The service's push may have emptied the list before this reply; the test avoids a
            // second contactsChanged.
            if (reply.ok() && !m_contacts.isEmpty()) {
                SyncContacts(QJsonArray());
                m_link->MarkDirty(Link::Contacts);
            } else if (!reply.ok()) {
                qCWarning(lcChatContacts) << "contacts not cleaned:" << reply.error << reply.text;
            }
            // Sent last, so a listener already finds the list empty after a success.
            emit cleanContactsFinished(reply.ok());
        });
}

IContactPtr ContactList::FindContact(const QString &id) const
{
    return ContactOf(id);
}

IContactList::UserList ContactList::GetUsers(bool deleted) const
{
    // As for contacts: names and account read once, not at every comparison.
    struct Keyed
    {
        NameKey name;
        const QSharedPointer<User> *user;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_users.size());
    for (const auto &user : m_users) {
        // Picks one group or the other: true gives only deleted users, false only the rest.
        if (user->IsDeleted() == deleted) {
            const auto card = user->Card();
            keyed.push_back(
                { { card->GetFirstName(), card->GetLastName(), user->GetAccount() }, &user });
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const Keyed &a, const Keyed &b) { return LessByName(a.name, b.name); });
    UserList list;
    list.reserve(qsizetype(keyed.size()));
    for (const Keyed &each : keyed)
        list.append(*each.user);
    return list;
}

IConferenceRoomPtrList ContactList::GetConferenceRooms() const
{
    IConferenceRoomPtrList list;
    // Rooms are returned in list order, not sorted by name as contacts and users are.
    for (const auto &room : m_rooms)
        list.append(room);
    return list;
}

} // namespace ks::chat::impl

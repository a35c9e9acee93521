/*
 * Answers directory requests from the service's in-memory state: users and favorites, an account's
 * contacts with their avatars, rooms, and lookups by phone number. HandleDirectoryRequest gives
 * AnswerFrom the method name and a table that maps names to handlers. A handler reads call.params,
 * works on call.state and returns Ok or Fail. Handlers that change favorites or contacts also
 * append to call.pushes, addressed to the calling account, so the change is reported apart from
 * the reply. Favorites and contacts are kept per account, while users, rooms and the phone tables
 * are shared.
 */
#include "service/servicehandlers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUuid>

#include <functional>

namespace ks::chat {

namespace {

// Upper limit on the entries ContactsByPhones takes in one request.
constexpr int kMaxBatch = 100;

using Handler = std::function<ServiceReply(ServiceCall &)>;

QJsonObject ContactUpdate(const QString &kind, const QJsonObject &contact)
{
    return QJsonObject { { QStringLiteral("kind"), kind }, { QStringLiteral("contact"), contact } };
}

// Linear search that gives the first match, or -1 when no contact has the id. The index holds only
// until the list is next changed.
int IndexOfContact(const QList<QJsonObject> &contacts, const QString &id)
{
    for (int i = 0; i < contacts.size(); ++i) {
        if (contacts.at(i).value(QStringLiteral("id")).toString() == id)
            return i;
    }
    return -1;
}

ServiceReply Users(ServiceCall &call)
{
    // The operator[] adds an empty entry for an account not seen before, so such an account simply
    // starts with no favorites.
    const QSet<QString> &favorites = call.state.accounts[call.account].favorites;
    QJsonArray users;
    for (const QString &account : std::as_const(call.state.userOrder)) {
        // The value() call returns a copy, so the caller's own flag goes into the reply and the
        // shared user record stays free of it.
        QJsonObject user = call.state.users.value(account);
        user.insert(QStringLiteral("favorite"), favorites.contains(account));
        users.append(user);
    }
    return Ok(users);
}

ServiceReply Favorite(ServiceCall &call)
{
    const QString account = Str(call.params, "account");
    if (!call.state.users.contains(account))
        return Fail(ErrorNotFound, QStringLiteral("no such user"));
    // A request without the flag reads as false and therefore removes the favorite.
    const bool favorite = call.params.value(QStringLiteral("favorite")).toBool();
    QSet<QString> &favorites = call.state.accounts[call.account].favorites;
    if (favorite)
        favorites.insert(account);
    else
        favorites.remove(account);
    QJsonObject user = call.state.users.value(account);
    user.insert(QStringLiteral("favorite"), favorite);
    // The push carries the whole user with the new flag, in the same shape as an entry from Users.
    // It is sent even when the flag was already set that way.
    call.pushes.append(ServicePush { call.account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("user.changed") },
            { QStringLiteral("user"), user } } });
    return Ok();
}

ServiceReply Contacts(ServiceCall &call)
{
    QJsonArray contacts;
    for (const QJsonObject &contact : call.state.accounts[call.account].contacts)
        contacts.append(contact);
    return Ok(contacts);
}

ServiceReply SaveContact(ServiceCall &call)
{
    QJsonObject contact = call.params.value(QStringLiteral("contact")).toObject();
    QList<QJsonObject> &contacts = call.state.accounts[call.account].contacts;
    const QString id = contact.value(QStringLiteral("id")).toString();
    // An empty id means a new contact: the service picks the id, and the caller learns it from the
    // returned object.
    if (id.isEmpty()) {
        contact.insert(QStringLiteral("id"), call.state.NewId());
        contacts.append(contact);
        call.pushes.append(
            ServicePush { call.account, ContactUpdate(QStringLiteral("contact.added"), contact) });
        return Ok(contact);
    }
    // An edit replaces the stored object whole, so a field the request leaves out is lost, except
    // avatarId, which is copied from the stored contact. If that has none, the lookup gives an
    // undefined value, and QJsonObject::insert then removes the key instead of setting it.
    const int index = IndexOfContact(contacts, id);
    if (index < 0)
        return Fail(ErrorNotFound, QStringLiteral("no such contact"));
    // The avatar is changed only through its own requests.
    contact.insert(
        QStringLiteral("avatarId"), contacts.at(index).value(QStringLiteral("avatarId")));
    contacts[index] = contact;
    call.pushes.append(
        ServicePush { call.account, ContactUpdate(QStringLiteral("contact.changed"), contact) });
    return Ok(contact);
}

ServiceReply AddContacts(ServiceCall &call)
{
    const QJsonArray batch = call.params.value(QStringLiteral("contacts")).toArray();
    QList<QJsonObject> &contacts = call.state.accounts[call.account].contacts;
    QJsonArray stored;
    // Every entry becomes a new contact: an id sent by the client is overwritten and an avatarId
    // is dropped. Three entries give three pushes and a reply array of three objects in the same
    // order.
    for (const QJsonValue &value : batch) {
        QJsonObject contact = value.toObject();
        contact.insert(QStringLiteral("id"), call.state.NewId());
        contact.remove(QStringLiteral("avatarId"));
        contacts.append(contact);
        stored.append(contact);
        call.pushes.append(
            ServicePush { call.account, ContactUpdate(QStringLiteral("contact.added"), contact) });
    }
    return Ok(stored);
}

ServiceReply DeleteContact(ServiceCall &call)
{
    QList<QJsonObject> &contacts = call.state.accounts[call.account].contacts;
    const QString id = Str(call.params, "id");
    const int index = IndexOfContact(contacts, id);
    if (index < 0)
        return Fail(ErrorNotFound, QStringLiteral("no such contact"));
    // The avatar id is read from the contact, so this has to come before removeAt, after which the
    // index points at another contact or past the end.
    call.state.avatars.remove(contacts.at(index).value(QStringLiteral("avatarId")).toString());
    contacts.removeAt(index);
    call.pushes.append(ServicePush { call.account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("contact.removed") },
            { QStringLiteral("id"), id } } });
    return Ok();
}

ServiceReply CleanContacts(ServiceCall &call)
{
    call.state.accounts[call.account].contacts.clear();
    // One push stands for the whole emptied list; no contact.removed is sent for the single
    // contacts.
    call.pushes.append(ServicePush { call.account,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("contacts.cleaned") } } });
    return Ok();
}

// Serves both avatar requests. With remove set, the contact ends with an empty avatarId; otherwise
// the data of a finished upload becomes the avatar under a new id.
ServiceReply SetContactAvatar(ServiceCall &call, bool remove)
{
    QList<QJsonObject> &contacts = call.state.accounts[call.account].contacts;
    const int index = IndexOfContact(contacts, Str(call.params, "id"));
    if (index < 0)
        return Fail(ErrorNotFound, QStringLiteral("no such contact"));
    QJsonObject contact = contacts.at(index);
    call.state.avatars.remove(contact.value(QStringLiteral("avatarId")).toString());
    QString avatarId;
    if (!remove) {
        // An unknown upload, one of another account and one without data all get the same answer,
        // so the caller can't tell them apart.
        const auto upload = call.state.uploads.constFind(Str(call.params, "upload"));
        if (upload == call.state.uploads.constEnd() || upload->account != call.account ||
            upload->data.isEmpty())
            return Fail(ErrorNotFound, QStringLiteral("no such upload"));
        // A new id for each commit makes a changed picture visible as a changed avatarId. The data
        // is stored before the upload entry is removed, because the iterator points into that
        // table. One upload thus serves one commit.
        avatarId = QUuid::createUuid().toString(QUuid::Id128);
        call.state.avatars.insert(avatarId, upload->data);
        call.state.uploads.remove(upload.key());
    }
    contact.insert(QStringLiteral("avatarId"), avatarId);
    contacts[index] = contact;
    call.pushes.append(
        ServicePush { call.account, ContactUpdate(QStringLiteral("contact.changed"), contact) });
    return Ok(contact);
}

ServiceReply Rooms(ServiceCall &call)
{
    QJsonArray rooms;
    // The separate order list fixes the sequence of the reply; the rooms table is used just for
    // lookup by account.
    for (const QString &account : std::as_const(call.state.roomOrder))
        rooms.append(call.state.rooms.value(account));
    return Ok(rooms);
}

ServiceReply YellowPages(ServiceCall &call)
{
    const QString number = Str(call.params, "number");
    const auto it = call.state.yellowPages.constFind(number);
    if (number.isEmpty() || it == call.state.yellowPages.constEnd())
        return Fail(ErrorNotFound, QStringLiteral("not found"));
    return Ok(*it);
}

ServiceReply ContactsByPhones(ServiceCall &call)
{
    const QJsonArray numbers = call.params.value(QStringLiteral("numbers")).toArray();
    // The limit counts entries before duplicates merge: 100 numbers pass, while 101 are refused
    // even if they're all the same.
    if (numbers.size() > kMaxBatch)
        return Fail(ErrorBadRequest, QStringLiteral("too many numbers"));
    // Keyed by number, so a repeated number appears once and an unknown one is left out. The
    // caller finds misses by comparing keys, not from an error.
    QJsonObject found;
    for (const QJsonValue &value : numbers) {
        const QString number = value.toString();
        const auto it = call.state.directory.constFind(number);
        if (it != call.state.directory.constEnd())
            found.insert(number, *it);
    }
    return Ok(found);
}

// Built once, on the first call, and shared afterwards. The two avatar methods differ only in the
// flag their lambdas pass to SetContactAvatar. A new request needs an entry here to be reachable.
const QHash<QString, Handler> &DirectoryHandlers()
{
    static const QHash<QString, Handler> handlers {
        { QStringLiteral("users.list"), Users },
        { QStringLiteral("users.favorite"), Favorite },
        { QStringLiteral("contacts.list"), Contacts },
        { QStringLiteral("contacts.save"), SaveContact },
        { QStringLiteral("contacts.add"), AddContacts },
        { QStringLiteral("contacts.delete"), DeleteContact },
        { QStringLiteral("contacts.clean"), CleanContacts },
        { QStringLiteral("contacts.avatar.commit"),
            [](ServiceCall &call) { return SetContactAvatar(call, false); } },
        { QStringLiteral("contacts.avatar.remove"),
            [](ServiceCall &call) { return SetContactAvatar(call, true); } },
        { QStringLiteral("rooms.list"), Rooms },
        { QStringLiteral("yellowpages.find"), YellowPages },
        { QStringLiteral("contacts.byPhones"), ContactsByPhones },
    };
    return handlers;
}

} // namespace

bool HandleDirectoryRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    return AnswerFrom(DirectoryHandlers(), method, call, reply);
}

} // namespace ks::chat

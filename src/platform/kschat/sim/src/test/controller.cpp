/*
 * Gives tests direct access to the state inside a LocalService, without going through a client
 * request. A setter that announces its change writes the ServiceState first and then hands
 * LocalService::Push a JSON update whose kind says what happened. Updates about users, rooms and
 * presence are pushed with an empty account, while those that belong to one account are pushed
 * with its name. Getters read through value() and contains(), so asking about something unknown
 * gives an empty result and creates nothing.
 */
#include "kschat_sim/controller.h"

#include "kschat_sim/localservice.h"
#include "service/servicestate.h"

#include <QtCore/QJsonArray>

namespace ks::chat::test {

namespace {

// Builds an update with its kind and a single payload field. The key is read as Latin-1, so pass
// plain ASCII; updates with several top-level fields are built by hand instead.
QJsonObject Update(const QString &kind, const char *key, const QJsonValue &value)
{
    return QJsonObject { { QStringLiteral("kind"), kind }, { QLatin1String(key), value } };
}

} // namespace

Controller::Controller()
    : m_service(LocalService::Instance())
{
}

Controller::Controller(LocalService *service)
    : m_service(service)
{
}

void Controller::Reset()
{
    m_service->Reset();
}

// Adding an account twice replaces only its record: contacts, permissions and a login outcome set
// earlier stay in the entry. A SIP id mapped by an earlier call stays mapped as well.
void Controller::AddAccount(const AccountRecord &account)
{
    ServiceState &state = m_service->State();
    ServiceAccount &entry = state.accounts[account.user.account];
    entry.record = account;
    state.sipToAccount.insert(account.sipId, account.user.account);
    // Also lists the account as a user and pushes user.added or user.changed.
    AddUser(account.user);
}

// Lets a further SIP id lead to the same account. The account is not looked up, so the order of
// this call and AddAccount does not matter.
void Controller::AddSipLine(const QString &account, const QString &sipId)
{
    m_service->State().sipToAccount.insert(sipId, account);
}

// The outcome is kept per account, not per SIP id, so it applies to every line mapped to that
// account.
void Controller::SetLoginOutcome(const QString &sipId, int error, const QString &text)
{
    ServiceState &state = m_service->State();
    // An unmapped sipId gives an empty account name, which normally finds no entry, and the call
    // then changes nothing.
    auto it = state.accounts.find(state.sipToAccount.value(sipId));
    if (it == state.accounts.end())
        return;
    it->loginError = error;
    it->loginText = text;
}

void Controller::SetReachable(bool reachable)
{
    m_service->SetReachable(reachable);
}

void Controller::DropConnection(const QString &account, int error, const QString &text)
{
    m_service->DropConnection(account, error, text);
}

int Controller::ConnectionCount(const QString &account) const
{
    return m_service->ConnectionCount(account);
}

void Controller::SetLatency(const QString &method, int milliseconds)
{
    m_service->SetLatency(method, milliseconds);
}

void Controller::FailNext(const QString &method, int error, const QString &text, int times)
{
    m_service->FailNext(method, error, text, times);
}

void Controller::ClearFailures()
{
    m_service->ClearFailures();
}

int Controller::RequestCount(const QString &method) const
{
    return m_service->RequestCount(method);
}

int Controller::AnswerCount(const QString &method) const
{
    return m_service->AnswerCount(method);
}

// Adds or replaces a user. The stored JSON is replaced as a whole, so a status set through
// SetPresence lasts only as far as the record itself carries it.
void Controller::AddUser(const UserRecord &user)
{
    ServiceState &state = m_service->State();
    // Must be read before the insert below, after which the user is always present. It keeps
    // userOrder free of duplicates and picks between user.added and user.changed.
    const bool known = state.users.contains(user.account);
    if (!known)
        state.userOrder.append(user.account);
    state.users.insert(user.account, UserToJson(user));
    m_service->Push(QString(),
        Update(known ? QStringLiteral("user.changed") : QStringLiteral("user.added"), "user",
            state.users.value(user.account)));
}

// Same as adding: an unknown user is created and announced as user.added.
void Controller::UpdateUser(const UserRecord &user)
{
    AddUser(user);
}

// Removes only the user entry; a matching entry in accounts and its SIP mappings stay. An unknown
// account causes no push.
void Controller::RemoveUser(const QString &account)
{
    ServiceState &state = m_service->State();
    if (!state.users.remove(account))
        return;
    state.userOrder.removeAll(account);
    m_service->Push(QString(), Update(QStringLiteral("user.removed"), "account", account));
}

// Each missing step falls back to an empty value, so an unknown user or one without a status gives
// 0, the same as a stored code of 0.
int Controller::PresenceStatus(const QString &account) const
{
    return m_service->State()
        .users.value(account)
        .value(QStringLiteral("status"))
        .toObject()
        .value(QStringLiteral("code"))
        .toInt();
}

void Controller::SetPresence(
    const QString &account, int status, const QString &text, const QDateTime &lastSeen)
{
    ServiceState &state = m_service->State();
    if (!state.users.contains(account))
        return;
    // Without a valid lastSeen the current time is used. The same number goes into the state and
    // the push, so both agree to the millisecond.
    const qint64 seen =
        (lastSeen.isValid() ? lastSeen : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch();
    // The JSON is changed in a copy and put back. Inserting status replaces the whole earlier
    // status object and leaves the user's other fields alone.
    QJsonObject user = state.users.value(account);
    user.insert(QStringLiteral("status"),
        QJsonObject { { QStringLiteral("code"), status }, { QStringLiteral("text"), text },
            { QStringLiteral("lastSeen"), seen } });
    state.users.insert(account, user);
    // The shape differs from the stored one: here status is the bare number with text and lastSeen
    // beside it, while the user entry nests all three under status.
    m_service->Push(QString(),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("presence") },
            { QStringLiteral("account"), account }, { QStringLiteral("status"), status },
            { QStringLiteral("text"), text }, { QStringLiteral("lastSeen"), seen } });
}

// Works like AddUser: the first call fixes the room's place in roomOrder, later ones replace its
// JSON and are announced as room.changed.
void Controller::AddRoom(const RoomRecord &room)
{
    ServiceState &state = m_service->State();
    const bool known = state.rooms.contains(room.account);
    if (!known)
        state.roomOrder.append(room.account);
    state.rooms.insert(room.account, RoomToJson(room));
    m_service->Push(QString(),
        Update(known ? QStringLiteral("room.changed") : QStringLiteral("room.added"), "room",
            state.rooms.value(room.account)));
}

void Controller::UpdateRoom(const RoomRecord &room)
{
    AddRoom(room);
}

// Drops the room from both the table and the order list, and stays silent when it was not there.
void Controller::RemoveRoom(const QString &account)
{
    ServiceState &state = m_service->State();
    if (!state.rooms.remove(account))
        return;
    state.roomOrder.removeAll(account);
    m_service->Push(QString(), Update(QStringLiteral("room.removed"), "account", account));
}

// Returns the new id, which RemoveContact needs. An id already present in the given contact is
// overwritten, and an unknown owner gets an account entry through operator[].
QString Controller::AddContact(const QString &owner, const QJsonObject &contact)
{
    ServiceState &state = m_service->State();
    QJsonObject stored = contact;
    stored.insert(QStringLiteral("id"), state.NewId());
    state.accounts[owner].contacts.append(stored);
    m_service->Push(owner, Update(QStringLiteral("contact.added"), "contact", stored));
    return stored.value(QStringLiteral("id")).toString();
}

QJsonArray Controller::Contacts(const QString &owner) const
{
    QJsonArray contacts;
    for (const QJsonObject &contact : m_service->State().accounts.value(owner).contacts)
        contacts.append(contact);
    return contacts;
}

// Removes the first contact with this id and returns at once, since removeAt shifts the later
// indexes. Without a match nothing is pushed.
void Controller::RemoveContact(const QString &owner, const QString &id)
{
    QList<QJsonObject> &contacts = m_service->State().accounts[owner].contacts;
    for (int i = 0; i < contacts.size(); ++i) {
        if (contacts.at(i).value(QStringLiteral("id")).toString() == id) {
            contacts.removeAt(i);
            m_service->Push(owner, Update(QStringLiteral("contact.removed"), "id", id));
            return;
        }
    }
}

// Replaces the whole feature map, so a feature left out is gone rather than false. JSON keys must
// be strings: {3: true, 7: false} is sent as {"3": true, "7": false}.
void Controller::SetFeatures(const QString &account, const QMap<int, bool> &features)
{
    m_service->State().accounts[account].features = features;
    QJsonObject map;
    for (auto it = features.cbegin(); it != features.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    m_service->Push(account, Update(QStringLiteral("features"), "features", map));
}

void Controller::SetPermissions(
    const QString &account, const QStringList &names, bool serviceRights)
{
    ServiceAccount &entry = m_service->State().accounts[account];
    entry.permissions = names;
    entry.serviceRights = serviceRights;
    m_service->Push(account,
        Update(QStringLiteral("permissions"), "permissions",
            QJsonObject { { QStringLiteral("names"), QJsonArray::fromStringList(names) },
                { QStringLiteral("serviceRights"), serviceRights } }));
}

// Amount and currency are stored and sent even when has is false, so a receiver has to check has
// first.
void Controller::SetBalance(
    const QString &account, bool has, double amount, const QString &currency)
{
    ServiceAccount &entry = m_service->State().accounts[account];
    entry.hasBalance = has;
    entry.amount = amount;
    entry.currency = currency;
    m_service->Push(account,
        Update(QStringLiteral("balance"), "balance",
            QJsonObject { { QStringLiteral("has"), has }, { QStringLiteral("amount"), amount },
                { QStringLiteral("currency"), currency } }));
}

// Changes one service but pushes the full table. With a at 1 already stored, setting b to 2 sends
// both a and b.
void Controller::SetServiceStatus(const QString &account, const QString &service, int status)
{
    ServiceAccount &entry = m_service->State().accounts[account];
    entry.services.insert(service, status);
    QJsonObject services;
    for (auto it = entry.services.cbegin(); it != entry.services.cend(); ++it)
        services.insert(it.key(), it.value());
    m_service->Push(account, Update(QStringLiteral("services"), "services", services));
}

// Stored without a push, so a client sees new values only when it asks for them.
void Controller::SetEmailSettings(const QString &account, const QString &address, int days)
{
    ServiceAccount &entry = m_service->State().accounts[account];
    entry.emailAddress = address;
    entry.emailDays = days;
}

QList<QJsonObject> Controller::Statistics(const QString &account) const
{
    return m_service->State().accounts.value(account).statistics;
}

void Controller::SetYellowPage(const QString &number, const QJsonObject &info)
{
    m_service->State().yellowPages.insert(number, info);
}

void Controller::SetDirectoryContacts(const QString &number, const QJsonArray &contacts)
{
    m_service->State().directory.insert(number, contacts);
}

void Controller::SetServiceSetting(const QString &name, bool value)
{
    m_service->State().settings.insert(name, value);
}

void Controller::SetAvatar(const QString &id, const QByteArray &data)
{
    m_service->State().avatars.insert(id, data);
}

QByteArray Controller::Avatar(const QString &id) const
{
    return m_service->State().avatars.value(id);
}

// Sends an event without storing it. The type travels as a decimal string, 12 as "12", and
// replaces any type already in the body.
void Controller::PushEvent(const QString &account, int type, const QJsonObject &body)
{
    QJsonObject event = body;
    event.insert(QStringLiteral("type"), QString::number(type));
    m_service->Push(account, Update(QStringLiteral("event"), "event", event));
}

// Replaces the roles and keeps the senders recorded for the chat. It fills only state.chats;
// AddConversation is what sets up a messaging conversation too.
void Controller::AddChat(const QString &chat, const QMap<QString, QString> &roles)
{
    m_service->State().chats[chat].roles = roles;
}

// Notes who sent a message without storing any content. An unknown chat is created with no roles.
void Controller::AddChatMessage(const QString &chat, const QString &sid, const QString &sender)
{
    m_service->State().chats[chat].senders.insert(sid, sender);
}

// An empty string means either an unknown chat or an account that has no role in it.
QString Controller::MemberRole(const QString &chat, const QString &account) const
{
    return m_service->State().chats.value(chat).roles.value(account);
}

bool Controller::HasChat(const QString &chat) const
{
    return m_service->State().chats.contains(chat);
}

bool Controller::HasChatMessage(const QString &chat, const QString &sid) const
{
    return m_service->State().chats.value(chat).senders.contains(sid);
}

} // namespace ks::chat::test

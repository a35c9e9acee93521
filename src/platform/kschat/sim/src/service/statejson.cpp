// The simulated service's state as JSON, so that a host can keep it across restarts.

#include "kschat_sim/localservice.h"
#include "service/servicestate.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

namespace ks::chat {

namespace {

// SaveState writes this number and LoadState refuses any other, so a change that makes older saved
// states unreadable needs a new value here.
const int kFormat = 1;

// A missing key or a value that isn't text reads as an empty string, so the loaders need no
// presence checks of their own.
QString S(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// JSON numbers are handled as doubles here, matching the double(...) casts on the writing side.
// Integers are exact up to 2^53, which covers millisecond times. A missing key reads as 0 and a
// fraction is cut off: 12.5 gives 12.
qint64 I(const QJsonObject &o, const char *key)
{
    return qint64(o.value(QLatin1String(key)).toDouble());
}

// A missing key reads as false, also for fields whose default in the struct might differ.
bool B(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toBool();
}

// A missing or mistyped key gives an empty object, so a loop over the result simply runs zero
// times.
QJsonObject O(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toObject();
}

// As with O, an absent array reads as an empty one and leaves the list it fills empty.
QJsonArray A(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toArray();
}

// An element that isn't text becomes an empty string instead of being dropped, so the list has as
// many entries as the array.
QStringList Strings(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toString());
    return list;
}

// Base64 keeps arbitrary bytes intact in a JSON string, at about a third more length: the three
// bytes "abc" become the four characters "YWJj".
QString Bytes(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

// The inverse of the overload above. It takes the QJsonValue itself, so a missing key, which reads
// as an undefined value, ends as an empty byte array.
QByteArray Bytes(const QJsonValue &value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

// Maps with text keys, whatever their values.
template<typename V, typename F>
QJsonObject MapTo(const QMap<QString, V> &map, F convert)
{
    // The value of convert must be usable as a QJsonValue. An empty map gives an empty object,
    // which MapFrom reads back as an empty map.
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), convert(it.value()));
    return object;
}

// V appears only in the result and can't be deduced, so callers name it, as in MapFrom<int>(...),
// and let F follow from the argument. The converter gets the raw QJsonValue and decides what a
// mistyped value turns into.
template<typename V, typename F>
QMap<QString, V> MapFrom(const QJsonObject &object, F convert)
{
    QMap<QString, V> map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), convert(it.value()));
    return map;
}

// Keeps the order of the list, which matters for data such as messages' pins and the call history.
template<typename V, typename F>
QJsonArray ListTo(const QList<V> &list, F convert)
{
    QJsonArray array;
    for (const V &value : list)
        array.append(convert(value));
    return array;
}

// The counterpart of ListTo, again with V named by the caller. No element is skipped; one of the
// wrong type becomes whatever convert returns for it.
template<typename V, typename F>
QList<V> ListFrom(const QJsonArray &array, F convert)
{
    QList<V> list;
    for (const QJsonValue &value : array)
        list.append(convert(value));
    return list;
}

// These three spare the callers a lambda for plain values. kString and kObject read one kind of
// value and fall back to an empty one.
const auto kString = [](const QJsonValue &v) { return v.toString(); };
const auto kObject = [](const QJsonValue &v) { return v.toObject(); };
// Being generic, it serves any type a QJsonValue can be built from, such as QString, bool, int,
// QJsonObject and QJsonArray. Types without such a constructor, such as QByteArray or the structs
// here, need their own converter.
const auto kSame = [](const auto &v) { return QJsonValue(v); };

// The key names must match those in UserFrom, since a key that is misspelt on one side reads back
// as a default without an error. An unset lastSeen is written as 0, the value UserFrom takes as
// unset.
QJsonObject UserTo(const test::UserRecord &u)
{
    return QJsonObject { { "account", u.account }, { "userId", double(u.userId) },
        { "firstName", u.firstName }, { "lastName", u.lastName }, { "email", u.email },
        { "department", u.department }, { "jobTitle", u.jobTitle }, { "extension", u.extension },
        { "mobile", u.mobile }, { "avatarId", u.avatarId },
        { "sipIds", QJsonArray::fromStringList(u.sipIds) },
        { "lines",
            ListTo(u.lines,
                [](const LineInfo &l) {
                    return QJsonObject { { "order", l.order }, { "number", l.number },
                        { "type", l.type }, { "kind", l.kind } };
                }) },
        { "outgoingLine", u.outgoingLine }, { "deleted", u.deleted },
        { "chatAvailable", u.chatAvailable }, { "status", u.status },
        { "statusText", u.statusText },
        { "lastSeen", u.lastSeen.isValid() ? double(u.lastSeen.toMSecsSinceEpoch()) : 0.0 } };
}

test::UserRecord UserFrom(const QJsonObject &o)
{
    test::UserRecord u;
    u.account = S(o, "account");
    u.userId = I(o, "userId");
    u.firstName = S(o, "firstName");
    u.lastName = S(o, "lastName");
    u.email = S(o, "email");
    u.department = S(o, "department");
    u.jobTitle = S(o, "jobTitle");
    u.extension = S(o, "extension");
    u.mobile = S(o, "mobile");
    u.avatarId = S(o, "avatarId");
    u.sipIds = Strings(A(o, "sipIds"));
    u.lines = ListFrom<LineInfo>(A(o, "lines"), [](const QJsonValue &v) {
        const QJsonObject l = v.toObject();
        return LineInfo { int(I(l, "order")), S(l, "number"), S(l, "type"),
            l.contains(QLatin1String("kind")) ? int(I(l, "kind")) : LineInfo::kOwnLine };
    });
    u.outgoingLine = S(o, "outgoingLine");
    u.deleted = B(o, "deleted");
    u.chatAvailable = B(o, "chatAvailable");
    u.status = int(I(o, "status"));
    u.statusText = S(o, "statusText");
    // Leaves lastSeen invalid for 0, so an unset time survives the round trip instead of turning
    // into 1 January 1970. Times are restored as UTC.
    if (I(o, "lastSeen") > 0)
        u.lastSeen = QDateTime::fromMSecsSinceEpoch(I(o, "lastSeen"), Qt::UTC);
    return u;
}

// Pairs with AccountFrom: a field added to ServiceAccount has to be added to both, or it returns
// to its default after a load.
QJsonObject AccountTo(const ServiceAccount &a)
{
    QJsonObject features;
    // JSON object keys are text, so the int keys go through QString::number, 7 becoming "7";
    // AccountFrom reverses this with toInt.
    for (auto it = a.features.cbegin(); it != a.features.cend(); ++it)
        features.insert(QString::number(it.key()), it.value());
    const test::AccountRecord &r = a.record;
    // The favorites come from a QSet, whose order is unspecified, so two saves of the same account
    // may list them differently. Loading doesn't depend on that order.
    return QJsonObject { { "sipId", r.sipId }, { "password", r.password },
        { "user", UserTo(r.user) }, { "productId", r.productId },
        { "abonentId", double(r.abonentId) }, { "number", r.number },
        { "loginError", a.loginError }, { "loginText", a.loginText }, { "features", features },
        { "permissions", QJsonArray::fromStringList(a.permissions) },
        { "serviceRights", a.serviceRights }, { "hasBalance", a.hasBalance },
        { "amount", a.amount }, { "currency", a.currency },
        { "services", MapTo(a.services, kSame) }, { "emailAddress", a.emailAddress },
        { "emailDays", a.emailDays }, { "statistics", ListTo(a.statistics, kSame) },
        { "contacts", ListTo(a.contacts, kSame) },
        { "favorites",
            QJsonArray::fromStringList(QStringList(a.favorites.cbegin(), a.favorites.cend())) },
        { "devices", ListTo(a.devices, kSame) }, { "occupiedUntil", double(a.occupiedUntil) } };
}

ServiceAccount AccountFrom(const QJsonObject &o)
{
    ServiceAccount a;
    a.record.sipId = S(o, "sipId");
    a.record.password = S(o, "password");
    a.record.user = UserFrom(O(o, "user"));
    a.record.productId = S(o, "productId");
    a.record.abonentId = I(o, "abonentId");
    a.record.number = S(o, "number");
    a.loginError = int(I(o, "loginError"));
    a.loginText = S(o, "loginText");
    const QJsonObject features = O(o, "features");
    for (auto it = features.constBegin(); it != features.constEnd(); ++it)
        a.features.insert(it.key().toInt(), it.value().toBool());
    a.permissions = Strings(A(o, "permissions"));
    a.serviceRights = B(o, "serviceRights");
    a.hasBalance = B(o, "hasBalance");
    a.amount = o.value(QLatin1String("amount")).toDouble();
    a.currency = S(o, "currency");
    a.services = MapFrom<int>(O(o, "services"), [](const QJsonValue &v) { return v.toInt(); });
    a.emailAddress = S(o, "emailAddress");
    a.emailDays = int(I(o, "emailDays"));
    a.statistics = ListFrom<QJsonObject>(A(o, "statistics"), kObject);
    a.contacts = ListFrom<QJsonObject>(A(o, "contacts"), kObject);
    const QStringList favorites = Strings(A(o, "favorites"));
    // Going back through a set also folds repeated entries into one.
    a.favorites = QSet<QString>(favorites.cbegin(), favorites.cend());
    a.devices = ListFrom<QJsonObject>(A(o, "devices"), kObject);
    a.occupiedUntil = I(o, "occupiedUntil");
    return a;
}

// Stores messages in list order, each with its JSON, reactions and votes. The sender isn't written
// separately, because ConversationFrom takes it from the message's own JSON.
QJsonObject ConversationTo(const ServiceConversation &c)
{
    QJsonArray messages;
    for (const ServiceMessage &m : c.messages) {
        QJsonObject votes;
        // The votes map has int keys, so MapTo, which takes text keys, can't be used; the keys are
        // written as decimal text.
        for (auto it = m.votes.cbegin(); it != m.votes.cend(); ++it)
            votes.insert(QString::number(it.key()), QJsonArray::fromStringList(it.value()));
        messages.append(QJsonObject { { "sid", double(m.sid) }, { "json", m.json },
            { "reactions",
                MapTo(m.reactions,
                    [](const QStringList &l) { return QJsonArray::fromStringList(l); }) },
            { "votes", votes } });
    }
    QJsonObject members;
    for (auto it = c.members.cbegin(); it != c.members.cend(); ++it) {
        const ServiceMemberState &s = it.value();
        // The member's map key becomes the JSON key and isn't repeated inside the object. The
        // hidden sids are a set, copied into a list so that ListTo can take them.
        members.insert(it.key(),
            QJsonObject { { "lastRead", double(s.lastRead) },
                { "lastDelivered", double(s.lastDelivered) }, { "muted", s.muted },
                { "mentionsMuted", s.mentionsMuted }, { "repliesMuted", s.repliesMuted },
                { "pinned", s.pinned }, { "pinOrder", s.pinOrder },
                { "hidden",
                    ListTo(QList<qint64>(s.hidden.cbegin(), s.hidden.cend()),
                        [](qint64 sid) { return double(sid); }) } });
    }
    return QJsonObject { { "account", c.account }, { "kind", c.kind }, { "channel", c.channel },
        { "openChannel", c.openChannel }, { "public", c.isPublic },
        { "showHistory", c.showHistory }, { "topic", c.topic }, { "description", c.description },
        { "number", c.number }, { "avatarId", c.avatarId }, { "joinLink", c.joinLink },
        { "vcsLink", c.vcsLink }, { "created", double(c.created) },
        { "treatmentState", c.treatmentState }, { "guestAccount", c.guestAccount },
        { "guestSource", c.guestSource }, { "conference", c.conference }, { "messages", messages },
        { "pins", ListTo(c.pins, [](qint64 sid) { return double(sid); }) },
        { "members", members } };
}

// Starts from a default conversation and assigns each saved field. It reports no errors: damaged
// or absent values turn into empty strings, zeros or false.
ServiceConversation ConversationFrom(const QJsonObject &o)
{
    ServiceConversation c;
    c.account = S(o, "account");
    c.kind = int(I(o, "kind"));
    c.channel = B(o, "channel");
    c.openChannel = B(o, "openChannel");
    c.isPublic = B(o, "public");
    c.showHistory = B(o, "showHistory");
    c.topic = S(o, "topic");
    c.description = S(o, "description");
    c.number = S(o, "number");
    c.avatarId = S(o, "avatarId");
    c.joinLink = S(o, "joinLink");
    c.vcsLink = S(o, "vcsLink");
    c.created = I(o, "created");
    c.treatmentState = int(I(o, "treatmentState"));
    c.guestAccount = S(o, "guestAccount");
    c.guestSource = S(o, "guestSource");
    c.conference = O(o, "conference");
    for (const QJsonValue &value : A(o, "messages")) {
        const QJsonObject m = value.toObject();
        ServiceMessage message;
        message.sid = I(m, "sid");
        message.json = O(m, "json");
        // Derived from the message JSON, so the "sender" key there must be kept for the field to
        // be restored.
        message.sender = message.json.value(QStringLiteral("sender")).toString();
        message.reactions = MapFrom<QStringList>(
            O(m, "reactions"), [](const QJsonValue &v) { return Strings(v.toArray()); });
        const QJsonObject votes = O(m, "votes");
        // Key "3" with ["a","b"] becomes entry 3 with those two accounts' texts, undoing the
        // conversion in ConversationTo.
        for (auto it = votes.constBegin(); it != votes.constEnd(); ++it)
            message.votes.insert(it.key().toInt(), Strings(it.value().toArray()));
        c.messages.append(message);
    }
    c.pins =
        ListFrom<qint64>(A(o, "pins"), [](const QJsonValue &v) { return qint64(v.toDouble()); });
    const QJsonObject members = O(o, "members");
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const QJsonObject s = it.value().toObject();
        // operator[] creates the member before its fields are read, so even an entry with an empty
        // object keeps that member in the conversation. The reference stays valid, as nothing else
        // is inserted while it is used.
        ServiceMemberState &member = c.members[it.key()];
        member.lastRead = I(s, "lastRead");
        member.lastDelivered = I(s, "lastDelivered");
        member.muted = B(s, "muted");
        member.mentionsMuted = B(s, "mentionsMuted");
        member.repliesMuted = B(s, "repliesMuted");
        member.pinned = B(s, "pinned");
        member.pinOrder = int(I(s, "pinOrder"));
        for (const QJsonValue &sid : A(s, "hidden"))
            member.hidden.insert(qint64(sid.toDouble()));
    }
    return c;
}

// A file that can't be opened gives the same empty result as an empty file, so the savers store
// empty data for it and carry on.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QSaveFile writes to a temporary file and puts it in place at commit. If opening or writing
// fails, the commit isn't reached and whatever was at the path stays as it was. The size
// comparison turns a short write into a failure.
bool WriteAll(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

// File contents live on disk and not in the maps, so they are read here and embedded in the JSON.
// The result then needs none of the original files, but holds all their bytes in memory at once.
QJsonObject MessagingTo(ServiceMessaging &m)
{
    QJsonObject files;
    for (auto it = m.files.cbegin(); it != m.files.cend(); ++it) {
        files.insert(QString::number(it.key()),
            QJsonObject { { "name", it->name }, { "mime", it->mime }, { "size", double(it->size) },
                { "owner", it->owner }, { "data", Bytes(ReadAll(m.FilePath(it.key()))) } });
    }
    return QJsonObject { { "order", QJsonArray::fromStringList(m.order) },
        { "conversations", MapTo(m.conversations, ConversationTo) }, { "files", files },
        { "uploads", MapTo(m.uploads, [](const QByteArray &b) { return Bytes(b); }) },
        { "uploadOwners", MapTo(m.uploadOwners, kSame) },
        { "joinLinks", MapTo(m.joinLinks, kSame) } };
}

// Returns false as soon as one file can't be written, with m already partly filled. LoadState
// therefore passes a state it can throw away.
bool MessagingFrom(const QJsonObject &o, ServiceMessaging &m)
{
    m.order = Strings(A(o, "order"));
    m.conversations = MapFrom<ServiceConversation>(
        O(o, "conversations"), [](const QJsonValue &v) { return ConversationFrom(v.toObject()); });
    const QJsonObject files = O(o, "files");
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject f = it.value().toObject();
        const qint64 id = it.key().toLongLong();
        // The size comes from the saved number and isn't compared with the length of the decoded
        // data. The id is the JSON key, and the same id gives the path the bytes are written to.
        m.files.insert(id, ServiceFile { S(f, "name"), S(f, "mime"), I(f, "size"), S(f, "owner") });
        if (!WriteAll(m.FilePath(id), Bytes(f.value(QLatin1String("data")))))
            return false;
    }
    m.uploads = MapFrom<QByteArray>(O(o, "uploads"), [](const QJsonValue &v) { return Bytes(v); });
    m.uploadOwners = MapFrom<QString>(O(o, "uploadOwners"), kString);
    m.joinLinks = MapFrom<QString>(O(o, "joinLinks"), kString);
    return true;
}

// Local paths are left out on purpose of the format: each file's bytes are embedded, and
// ClientFrom chooses new paths.
QJsonObject ClientTo(const ServiceClientState &c)
{
    QJsonObject folders;
    for (auto it = c.folders.cbegin(); it != c.folders.cend(); ++it) {
        folders.insert(it.key(), ListTo(it.value(), [](const ServiceFolder &f) {
            return QJsonObject { { "id", f.id }, { "name", f.name },
                { "chats", QJsonArray::fromStringList(f.chats) } };
        }));
    }
    // The map key is a pair of record and kind, which doesn't fit a JSON object key, so the
    // records form an array with both halves as fields.
    QJsonArray records;
    for (auto it = c.records.cbegin(); it != c.records.cend(); ++it) {
        records.append(QJsonObject { { "record", it.key().first }, { "kind", it.key().second },
            { "state", it->state }, { "fileId", double(it->fileId) } });
    }
    QJsonObject files;
    for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) {
        files.insert(QString::number(it.key()),
            QJsonObject { { "failFrom", double(it->failFrom) }, { "name", it->name },
                { "data", Bytes(ReadAll(it->path)) } });
    }
    return QJsonObject { { "folders", folders }, { "records", records }, { "files", files },
        { "lastFileId", double(c.lastFileId) } };
}

// Fills c step by step and returns false when the temporary folder or a file in it can't be made,
// leaving the rest unread.
bool ClientFrom(const QJsonObject &o, ServiceClientState &c)
{
    const QJsonObject folders = O(o, "folders");
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
        c.folders.insert(
            it.key(), ListFrom<ServiceFolder>(it.value().toArray(), [](const QJsonValue &v) {
                const QJsonObject f = v.toObject();
                return ServiceFolder { S(f, "id"), S(f, "name"), Strings(A(f, "chats")) };
            }));
    }
    for (const QJsonValue &value : A(o, "records")) {
        const QJsonObject r = value.toObject();
        // Both halves of the pair are rebuilt from the fields; if two array entries share record
        // and kind, the later one replaces the earlier.
        c.records.insert(qMakePair(S(r, "record"), int(I(r, "kind"))),
            ServiceRecordMaterial { int(I(r, "state")), I(r, "fileId") });
    }
    const QJsonObject files = O(o, "files");
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject f = it.value().toObject();
        // The folder is made when the first file turns up, so a state without files leaves
        // filesFolder as it was. QTemporaryDir deletes its folder when destroyed, so the paths
        // stored below last only as long as some owner holds this pointer.
        if (!c.filesFolder)
            c.filesFolder = std::make_shared<QTemporaryDir>();
        const QByteArray data = Bytes(f.value(QLatin1String("data")));
        const QString path = QDir(c.filesFolder->path()).filePath(it.key());
        if (!c.filesFolder->isValid() || !WriteAll(path, data))
            return false;
        // The size is taken from the decoded bytes, since ClientTo doesn't save one: four decoded
        // bytes give size 4. The file's name on disk is its id, while the display name is kept
        // apart in "name".
        c.files.insert(it.key().toLongLong(),
            ServiceDownloadFile { path, data.size(), I(f, "failFrom"), S(f, "name") });
    }
    c.lastFileId = I(o, "lastFileId");
    return true;
}

} // namespace

// Gathers the whole state into one object by way of the ...To helpers. endedTokens and
// joinLinkBase are left out because they aren't part of the saved state.
QJsonObject LocalService::SaveState() const
{
    // A mutable reference, although the method is const, because MessagingTo takes its argument as
    // non-const.
    ServiceState &s = *m_state;
    QJsonObject histories;
    // Written by hand instead of with MapTo; the calls keep their history order, and seenUntil
    // goes along so that seen missed calls stay seen.
    for (auto it = s.callHistories.cbegin(); it != s.callHistories.cend(); ++it) {
        histories.insert(it.key(),
            QJsonObject {
                { "calls", ListTo(it->calls, kSame) }, { "seenUntil", double(it->seenUntil) } });
    }
    return QJsonObject { { "format", kFormat }, { "sipToAccount", MapTo(s.sipToAccount, kSame) },
        { "accounts", MapTo(s.accounts, AccountTo) },
        { "userOrder", QJsonArray::fromStringList(s.userOrder) },
        { "users", MapTo(s.users, kSame) },
        { "roomOrder", QJsonArray::fromStringList(s.roomOrder) },
        { "rooms", MapTo(s.rooms, kSame) }, { "yellowPages", MapTo(s.yellowPages, kSame) },
        { "directory", MapTo(s.directory, kSame) }, { "settings", MapTo(s.settings, kSame) },
        { "avatars", MapTo(s.avatars, [](const QByteArray &b) { return Bytes(b); }) },
        // Sign-ins survive a restart, as a real service's sessions do.
        { "tokens", MapTo(s.tokens, kSame) }, { "tokenDevices", MapTo(s.tokenDevices, kSame) },
        { "uploads",
            MapTo(s.uploads,
                [](const ServiceUpload &u) {
                    return QJsonObject { { "account", u.account }, { "target", u.target },
                        { "data", Bytes(u.data) } };
                }) },
        { "chats",
            MapTo(s.chats,
                [](const ServiceChat &c) {
                    return QJsonObject { { "roles", MapTo(c.roles, kSame) },
                        { "senders", MapTo(c.senders, kSame) } };
                }) },
        { "messaging", MessagingTo(s.messaging) }, { "client", ClientTo(s.client) },
        { "callHistories", histories }, { "nextId", double(s.nextId) } };
}

// Builds a separate state and swaps it in at the end, so a false result leaves m_state pointing at
// the state it had. On success m_state points at another object, and references taken earlier from
// the old one must not be used to reach the new state.
bool LocalService::LoadState(const QJsonObject &o)
{
    // An object without "format" reads as 0 and is refused as well, so an empty object doesn't
    // load as an empty state.
    if (I(o, "format") != kFormat)
        return false;
    auto s = std::make_unique<ServiceState>();
    s->sipToAccount = MapFrom<QString>(O(o, "sipToAccount"), kString);
    s->accounts = MapFrom<ServiceAccount>(
        O(o, "accounts"), [](const QJsonValue &v) { return AccountFrom(v.toObject()); });
    s->userOrder = Strings(A(o, "userOrder"));
    s->users = MapFrom<QJsonObject>(O(o, "users"), kObject);
    s->roomOrder = Strings(A(o, "roomOrder"));
    s->rooms = MapFrom<QJsonObject>(O(o, "rooms"), kObject);
    s->yellowPages = MapFrom<QJsonObject>(O(o, "yellowPages"), kObject);
    s->directory =
        MapFrom<QJsonArray>(O(o, "directory"), [](const QJsonValue &v) { return v.toArray(); });
    s->settings = MapFrom<bool>(O(o, "settings"), [](const QJsonValue &v) { return v.toBool(); });
    s->avatars = MapFrom<QByteArray>(O(o, "avatars"), [](const QJsonValue &v) { return Bytes(v); });
    s->tokens = MapFrom<QString>(O(o, "tokens"), kString);
    s->tokenDevices = MapFrom<QString>(O(o, "tokenDevices"), kString);
    s->uploads = MapFrom<ServiceUpload>(O(o, "uploads"), [](const QJsonValue &v) {
        const QJsonObject u = v.toObject();
        return ServiceUpload { S(u, "account"), S(u, "target"),
            Bytes(u.value(QLatin1String("data"))) };
    });
    // The braces fill ServiceChat in declaration order, roles and then senders. Both are text
    // maps, so swapping them would compile without a complaint.
    s->chats = MapFrom<ServiceChat>(O(o, "chats"), [](const QJsonValue &v) {
        const QJsonObject c = v.toObject();
        return ServiceChat { MapFrom<QString>(O(c, "roles"), kString),
            MapFrom<QString>(O(c, "senders"), kString) };
    });
    // The messaging part is loaded first, and when it fails the client part isn't tried. The early
    // return drops the half-built state.
    if (!MessagingFrom(O(o, "messaging"), s->messaging) || !ClientFrom(O(o, "client"), s->client))
        return false;
    const QJsonObject histories = O(o, "callHistories");
    for (auto it = histories.constBegin(); it != histories.constEnd(); ++it) {
        const QJsonObject h = it.value().toObject();
        s->callHistories.insert(it.key(),
            ServiceCallHistory {
                ListFrom<QJsonObject>(A(h, "calls"), kObject), I(h, "seenUntil") });
    }
    // NewId increments before it returns, so a saved 1005 makes the next id 1006, and ids handed
    // out before the save aren't repeated.
    s->nextId = I(o, "nextId");
    // The address belongs to the running host, so it is carried over from the current state. This
    // has to come before the move; afterwards m_state would already be the new state with its
    // default address.
    s->joinLinkBase = m_state->joinLinkBase;
    m_state = std::move(s);
    return true;
}

} // namespace ks::chat

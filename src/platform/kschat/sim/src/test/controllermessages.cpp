/*
 * Lets a test act as any member of a chat: it creates conversations, posts and reacts, reports
 * read marks, runs conferences and stores files. Conversations live in state.messaging, while
 * state.chats holds the roles, and the methods that create or remove a conversation keep both in
 * step. Changes made through the messaging helpers collect their pushes in a list, which is sent
 * once the state is complete. Read methods take a viewer where the JSON depends on who is looking.
 */
#include "kschat_sim/controller.h"

#include "impl/messagejson.h"
#include "kschat_sim/localservice.h"
#include "service/messageservice.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace ks::chat::test {

namespace {

// The JSON is made for one viewer, so an update built here must not be reused for another member.
QJsonObject ChangedUpdate(
    const ServiceState &state, const ServiceConversation &conversation, const QString &viewer)
{
    return QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.changed") },
        { QStringLiteral("chat"), messaging::ConversationJson(state, conversation, viewer) } };
}

} // namespace

// Creates a conversation or overwrites the fields of an existing one, keeping its messages, then
// announces the finished result to the members.
void Controller::AddConversation(const ConversationRecord &record)
{
    ServiceState &state = m_service->State();
    QList<ServicePush> pushes;
    // Taken before CreateConversation runs, as it decides below whether members hear chat.created
    // or chat.changed.
    const bool known = state.messaging.conversations.contains(record.account);
    ServiceConversation &conversation = known
        ? state.messaging.conversations[record.account]
        : messaging::CreateConversation(state, record.account, record.kind, record.roles, pushes);
    pushes.clear(); // announced below with every field
    state.chats[record.account].roles = record.roles;
    // operator[] adds a default state for a new member and leaves an existing one as it is, so
    // read marks survive a second call. A member missing from the new roles keeps the old state
    // here.
    for (auto it = record.roles.cbegin(); it != record.roles.cend(); ++it)
        conversation.members[it.key()];
    conversation.kind = record.kind;
    conversation.topic = record.topic;
    conversation.description = record.description;
    conversation.number = record.number;
    conversation.channel = record.channel;
    conversation.openChannel = record.openChannel;
    conversation.isPublic = record.isPublic;
    conversation.showHistory = record.showHistory;
    conversation.treatmentState = record.treatmentState;
    conversation.guestAccount = record.guestAccount;
    conversation.guestSource = record.guestSource;
    const QString kind = known ? QStringLiteral("chat.changed") : QStringLiteral("chat.created");
    // The callback runs per viewer, so each member gets a view of their own. The kind set by
    // ChangedUpdate is then overwritten, because a new chat must arrive as chat.created.
    messaging::PushToMembers(state, conversation, pushes, [&](const QString &viewer) {
        QJsonObject update = ChangedUpdate(state, conversation, viewer);
        update.insert(QStringLiteral("kind"), kind);
        return update;
    });
    // as_const keeps the loop from detaching the list, which would copy it if it were shared.
    for (const ServicePush &push : std::as_const(pushes))
        m_service->Push(push.account, push.update);
}

// The conversation, its place in the order and its roles all have to go, or HasChat would still
// report the chat. The push has an empty account, since the roles are gone by then, and is sent
// for an unknown chat too.
void Controller::RemoveConversation(const QString &chat)
{
    ServiceState &state = m_service->State();
    state.messaging.conversations.remove(chat);
    state.messaging.order.removeAll(chat);
    state.chats.remove(chat);
    m_service->Push(QString(),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.deleted") },
            { QStringLiteral("chat"), chat } });
}

// Returns the new sid as a decimal string, or an empty string for an unknown chat. The sender
// argument replaces any sender in the message, while a type is filled in only when missing.
QString Controller::PostMessage(
    const QString &chat, const QString &sender, const QJsonObject &message)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation)
        return QString();
    QJsonObject json = message;
    json.insert(QStringLiteral("sender"), sender);
    if (!json.contains(QStringLiteral("type")))
        json.insert(QStringLiteral("type"), impl::json::TypeText);
    QList<ServicePush> pushes;
    const qint64 sid = messaging::AddMessage(state, *conversation, json, pushes);
    for (const ServicePush &push : std::as_const(pushes))
        m_service->Push(push.account, push.update);
    return QString::number(sid);
}

// Adds reactions to those already there and never takes any away. Returns false when the chat or
// the message is unknown.
bool Controller::React(
    const QString &chat, const QString &sid, const QString &account, const QStringList &emojis)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation)
        return false;
    for (ServiceMessage &message : conversation->messages) {
        // Compares text, so sid has to be in the form PostMessage returns: "7" finds message 7,
        // "07" does not.
        if (QString::number(message.sid) != sid)
            continue;
        for (const QString &emoji : emojis) {
            // The first use of an emoji creates its list. The check below keeps an account in it
            // once, even if emojis repeats a value or React is called again.
            QStringList &accounts = message.reactions[emoji];
            if (!accounts.contains(account))
                accounts.append(account);
        }
        QList<ServicePush> pushes;
        // Sent even when all the reactions were there already.
        messaging::PushMessageChanged(state, *conversation, message, pushes);
        for (const ServicePush &push : std::as_const(pushes))
            m_service->Push(push.account, push.update);
        return true;
    }
    return false;
}

QString Controller::PostText(const QString &chat, const QString &sender, const QString &text)
{
    return PostMessage(chat, sender, QJsonObject { { QStringLiteral("text"), text } });
}

// Tells the other members and stores nothing. Recipients come from the roles in state.chats, so an
// unknown chat reaches nobody.
void Controller::SetTyping(const QString &chat, const QString &account, bool typing)
{
    const ServiceState &state = m_service->State();
    // keys() returns a list of its own, so the loop does not depend on the temporary chat that
    // value() made.
    for (const QString &member : state.chats.value(chat).roles.keys()) {
        if (member != account)
            m_service->Push(member,
                QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.typing") },
                    { QStringLiteral("chat"), chat }, { QStringLiteral("account"), account },
                    { QStringLiteral("typing"), typing } });
    }
}

// Moves the delivered mark forward only: with 12 stored, a report for "9" leaves 12. Text that is
// no number converts to 0 and so moves nothing forward. The marks are pushed either way.
void Controller::ReportDelivered(const QString &chat, const QString &account, const QString &sid)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation)
        return;
    ServiceMemberState &member = conversation->members[account];
    member.lastDelivered = qMax(member.lastDelivered, sid.toLongLong());
    QList<ServicePush> pushes;
    messaging::PushReadMarks(state, *conversation, account, pushes);
    for (const ServicePush &push : std::as_const(pushes))
        m_service->Push(push.account, push.update);
}

// Like ReportDelivered, but for the read mark.
void Controller::ReportSeen(const QString &chat, const QString &account, const QString &sid)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation)
        return;
    ServiceMemberState &member = conversation->members[account];
    member.lastRead = qMax(member.lastRead, sid.toLongLong());
    // A message that was read was also delivered, so this mark never falls behind the read one.
    // From read 5 and delivered 6, a sid of "8" sets both to 8; had delivered been 10, it would
    // stay 10.
    member.lastDelivered = qMax(member.lastDelivered, member.lastRead);
    QList<ServicePush> pushes;
    messaging::PushReadMarks(state, *conversation, account, pushes);
    for (const ServicePush &push : std::as_const(pushes))
        m_service->Push(push.account, push.update);
}

QList<QJsonObject> Controller::ChatMessages(const QString &chat, const QString &viewer) const
{
    QList<QJsonObject> list;
    const ServiceState &state = m_service->State();
    const auto it = state.messaging.conversations.constFind(chat);
    if (it == state.messaging.conversations.constEnd())
        return list;
    // Visible picks the messages this viewer gets, and MessageJson renders each one for the same
    // viewer, so two members may see different lists.
    for (const ServiceMessage *message : messaging::Visible(*it, viewer))
        list.append(messaging::MessageJson(*it, *message, viewer));
    return list;
}

// Collects faxes from all conversations. They come grouped by conversation in the container's own
// order, not sorted by send time.
QList<QJsonObject> Controller::SentFaxes(const QString &account) const
{
    QList<QJsonObject> faxes;
    const ServiceState &state = m_service->State();
    for (auto it = state.messaging.conversations.constBegin();
         it != state.messaging.conversations.constEnd(); ++it) {
        for (const ServiceMessage &message : it->messages) {
            if (message.sender != account ||
                message.json.value(QStringLiteral("type")).toInt() != impl::json::TypeFax)
                continue;
            const QJsonObject payload = message.json.value(QStringLiteral("payload")).toObject();
            // A field missing from the payload reads as undefined, and QJsonObject leaves such a
            // key out.
            faxes.append(QJsonObject { { QStringLiteral("chat"), it.key() },
                { QStringLiteral("number"), payload.value(QStringLiteral("number")) },
                { QStringLiteral("name"), payload.value(QStringLiteral("name")) },
                { QStringLiteral("sendTime"), payload.value(QStringLiteral("sendTime")) } });
        }
    }
    return faxes;
}

QJsonObject Controller::ConversationJson(const QString &chat, const QString &viewer) const
{
    const ServiceState &state = m_service->State();
    const auto it = state.messaging.conversations.constFind(chat);
    if (it == state.messaging.conversations.constEnd())
        return QJsonObject();
    return messaging::ConversationJson(state, *it, viewer);
}

// Turns the pinned numbers into the string form that PostMessage returns, so the two can be
// compared directly.
QStringList Controller::PinnedSids(const QString &chat) const
{
    QStringList sids;
    for (qint64 sid : m_service->State().messaging.conversations.value(chat).pins)
        sids.append(QString::number(sid));
    return sids;
}

// Starts a conference or changes the running one, then sends the result to each role holder, the
// initiator included.
void Controller::StartChatConference(const QString &chat, const QString &initiator,
    const QString &accessKey, const QString &sessionId)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation)
        return;
    // Only a new conference gets a start time; calling again while one runs replaces the other
    // fields and keeps the first start. JSON numbers are doubles, which hold a millisecond time
    // exactly.
    if (conversation->conference.isEmpty())
        conversation->conference.insert(
            QStringLiteral("startTime"), double(QDateTime::currentMSecsSinceEpoch()));
    conversation->conference.insert(QStringLiteral("initiator"), initiator);
    conversation->conference.insert(QStringLiteral("accessKey"), accessKey);
    conversation->conference.insert(QStringLiteral("sessionId"), sessionId);
    conversation->conference.insert(
        QStringLiteral("link"), QStringLiteral("https://vcs.invalid/join/") + accessKey);
    for (const QString &member : state.chats.value(chat).roles.keys())
        m_service->Push(member,
            QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.vcs") },
                { QStringLiteral("chat"), chat },
                { QStringLiteral("conference"), conversation->conference } });
}

// Does nothing without a running conference, so a second call pushes nothing. Members learn of the
// end from an empty conference object.
void Controller::EndChatConference(const QString &chat)
{
    ServiceState &state = m_service->State();
    ServiceConversation *conversation = messaging::FindConversation(state, chat);
    if (!conversation || conversation->conference.isEmpty())
        return;
    // Emptying the object also drops startTime, which lets the next StartChatConference set a new
    // one.
    conversation->conference = QJsonObject();
    for (const QString &member : state.chats.value(chat).roles.keys())
        m_service->Push(member,
            QJsonObject { { QStringLiteral("kind"), QStringLiteral("chat.vcs") },
                { QStringLiteral("chat"), chat },
                { QStringLiteral("conference"), QJsonObject() } });
}

// Stores an attachment and returns its id, or 0 when writing fails. These files are kept in
// state.messaging, apart from those of AddDownloadFile in state.client.
qint64 Controller::AddFile(
    const QString &owner, const QString &name, const QString &mime, const QByteArray &data)
{
    ServiceState &state = m_service->State();
    const qint64 id = state.NewId().toLongLong();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves no partial file under this id.
    QSaveFile file(state.messaging.FilePath(id));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return 0;
    // Registered only after the commit, so an entry made here has its data on disk.
    state.messaging.files.insert(id, ServiceFile { name, mime, data.size(), owner });
    return id;
}

QByteArray Controller::FileData(qint64 fileId) const
{
    QFile file(m_service->State().messaging.FilePath(fileId));
    // A file on disk counts only if it is registered. An empty result can thus mean an unknown id,
    // an unreadable file or a file with no content.
    if (!m_service->State().messaging.files.contains(fileId) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace ks::chat::test

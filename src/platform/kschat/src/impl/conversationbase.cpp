/*
 * Holds one chat in memory: its JSON record, quick copies of some fields and of the members, the
 * window of loaded messages, the pins and the draft. Pages from the service or the store come in
 * through AddPage, pushes through OnPush, and whole new records through Apply. These lead to
 * Adopt, which uses a weak index to keep one shared object per message, so the window, the last
 * message and the pins show the same state. Changes are announced by signals and written back
 * through the list. History loads run one at a time, guarded by m_loading.
 */
#include "impl/conversationbase.h"

#include "impl/conversationlist.h"
#include "impl/filetransfer.h"
#include "impl/guest.h"
#include "impl/messagejson.h"
#include "impl/messagestore.h"
#include "impl/sessioncore.h"
#include "kschat/misc/avatar.h"
#include "logging.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

namespace {

// Also the number of rows that TrimUnloaded leaves in a chat that was not opened.
const int kPageSize = 50;
const int kTypingMs = 10000;

qint64 SidNumber(const QString &sid)
{
    // Compared as numbers because as text "10" would sort before "9". An empty or non-numeric id
    // gives 0, so a read mark missing from a push reaches no message with a positive id.
    return sid.toLongLong();
}

// Messages order by time, then server id; unsent ones (no server id) follow in the order
// they were made.
bool Before(const Message &a, const Message &b)
{
    const qint64 at = a.GetDateTime().toMSecsSinceEpoch();
    const qint64 bt = b.GetDateTime().toMSecsSinceEpoch();
    const bool aSent = !a.GetSid().isEmpty();
    const bool bSent = !b.GetSid().isEmpty();
    // Checked before time: a waiting message stamped 10:00 still follows a sent one from 10:05.
    if (aSent != bSent)
        return aSent;
    if (at != bt)
        return at < bt;
    // Two unsent messages of the same millisecond compare 0 < 0 both ways, so they count as equal
    // and keep the order they came in.
    return SidNumber(a.GetSid()) < SidNumber(b.GetSid());
}

} // namespace

// m_account has to be set before Adopt runs, because Adopt writes it into the message. The last
// message is held in m_last alone; the window starts empty until a load or a push fills it.
ConversationBase::ConversationBase(ConversationList *list, const QJsonObject &json)
    : m_list(list)
    , m_account(json.value(QStringLiteral("account")).toString())
    , m_json(json)
{
    ReadHotFields();
    ReadMembers();
    const QJsonObject last = json.value(QStringLiteral("lastMessage")).toObject();
    if (Message::IsValid(last))
        m_last = Adopt(last);
    // Older history is assumed until a page says otherwise.
    m_hasMore = true;
}

// Has to run after a write to m_json that touches one of these fields, as in Apply and SetUnread;
// otherwise the copies in m_hot go stale. A record without a kind counts as MultiUser.
void ConversationBase::ReadHotFields()
{
    m_hot.kind = m_json.value(QStringLiteral("kind")).toInt(MultiUser);
    m_hot.unread = Int("unread");
    m_hot.muted = Bool("muted");
    m_hot.mentionsMuted = Bool("mentionsMuted");
    m_hot.repliesMuted = Bool("repliesMuted");
    m_hot.pinned = Bool("pinned");
}

ConversationBase::~ConversationBase() = default;

QString ConversationBase::OwnAccount() const
{
    return m_list ? m_list->OwnAccount() : QString();
}

// Adds this chat's account to the parameters and passes the request to the list. Without a list
// the handler still gets an answer, an error, so callers can rely on it to clear their m_loading.
void ConversationBase::Send(const QString &method, QJsonObject params, Handler handler)
{
    params.insert(QStringLiteral("chat"), m_account);
    if (!m_list) {
        // Put off to the event loop so that the handler does not run inside the caller. With this
        // object as context, the call is dropped if the chat is destroyed first.
        QTimer::singleShot(0, this, [handler]() {
            handler(ServiceReply { ErrorUnauthorized, QStringLiteral("offline"), {} });
        });
        return;
    }
    m_list->Send(method, params, this, std::move(handler));
}

QJsonObject ConversationBase::FromService(QJsonObject json)
{
    // "local" holds what this client wrote (the files it saved or sent, what waits to go):
    // from the service it could name any file on this computer.
    json.remove(QStringLiteral("local"));
    // These hold whole messages of their own, so the same stripping goes down through them, a
    // reply inside a reply included.
    for (const QString &key : { QStringLiteral("reply"), QStringLiteral("editedMessage") }) {
        const QJsonValue nested = json.value(key);
        if (nested.isObject())
            json.insert(key, FromService(nested.toObject()));
    }
    return json;
}

// Turns JSON into the one shared object for that message: a known one is updated in place, an
// unknown one is created and given this chat as host. Returns null for JSON that is not a valid
// message. It neither adds a row nor writes to the store; callers do that.
MessageRef ConversationBase::Adopt(const QJsonObject &json, Origin origin)
{
    if (!Message::IsValid(json))
        return {};
    QJsonObject own = origin == Origin::Client ? json : FromService(json);
    own.insert(QStringLiteral("chat"), m_account);
    const QString sid = own.value(QStringLiteral("sid")).toString();
    const QString key = store::MessageKey(own);
    // The index holds weak references, so an entry may outlive its message and then gives null.
    // The second lookup, by server id, finds a message that was indexed under a different key than
    // this JSON yields.
    MessageRef message = m_index.value(key).toStrongRef();
    if (!message && !sid.isEmpty())
        message = m_index.value(QStringLiteral("s:") + sid).toStrongRef();
    if (message) {
        message->Apply(own);
    } else {
        message = MessageRef::create(own);
        message->SetHost(this, this);
    }
    // Written before a restart and not acknowledged: it can go again.
    const QJsonValue send =
        message->GetJson().value(QStringLiteral("local"))[QStringLiteral("send")];
    // Parameters already waiting under this local id are left as they are.
    if (send.isObject() && !m_pending.contains(message->GetLocalId()) &&
        (message->GetStatus() == json::StatusSending ||
            message->GetStatus() == json::StatusFailed)) {
        m_pending.insert(message->GetLocalId(), send.toObject());
        m_unsent.insert(message->GetLocalId(), message);
    }
    m_index.insert(message->Key(), message);
    // A message with a server id gets this second entry, so it is found both by its key and by its
    // id.
    if (!sid.isEmpty())
        m_index.insert(QStringLiteral("s:") + sid, message);
    PruneIndex();
    // Collected here so that OnReadMarks can go through these few instead of the whole window.
    if (message->IsOutgoing() && message->GetStatus() < json::StatusSeen)
        m_unseenOwn.insert(message->Key(), message);
    return message;
}

// Identity and flags

int ConversationBase::GetKind() const
{
    return m_hot.kind;
}

int ConversationBase::GetPinnedSortOrder() const
{
    // -1 stands for a record without a pin order.
    return m_json.value(QStringLiteral("pinOrder")).toInt(-1);
}

bool ConversationBase::IsShowHistoryToNewMembers() const
{
    return m_json.value(QStringLiteral("showHistory")).toBool(true);
}

QDateTime ConversationBase::GetDateTime() const
{
    return json::TimeFrom(m_json.value(QStringLiteral("created")));
}

// Created at the first request and kept, so that Apply can update the same object that callers
// already hold. Null while the record has no guest data.
IGuestPtr ConversationBase::GetGuest() const
{
    const QJsonObject guest = m_json.value(QStringLiteral("guest")).toObject();
    if (guest.isEmpty())
        return {};
    if (!m_guest)
        m_guest = QSharedPointer<Guest>::create(guest);
    return m_guest;
}

// Makes a new avatar object at each call, owned by the returned pointer. Null when there is no
// picture id or the session is gone.
IAvatarPtr ConversationBase::GetAvatar(int size) const
{
    const QString id = GetAvatarId();
    if (id.isEmpty() || !m_list || !m_list->Core())
        return {};
    return IAvatarPtr(
        new misc::Avatar(m_list->Core()->Self(), id, size, m_list->Core()->AvatarsPath()));
}

// This data is kept beside m_json, not in it, so replacing the record in Apply does not touch it.
void ConversationBase::SetJsonData(const QJsonValue &data)
{
    m_data = data;
    if (m_list)
        m_list->StoreConversation(*this);
}

// Replaces the whole record, so a field absent from json is gone afterwards. Callers that change
// one field start from ToJson(), as OnPush does for pins. A record of another account, or one
// equal to the present one, is ignored.
void ConversationBase::Apply(const QJsonObject &json)
{
    // Has to come before the comparison. With "9" in m_members and "5" still in m_json, an
    // incoming "9" would otherwise look like a change of members.
    FoldLastReads();
    if (json.value(QStringLiteral("account")).toString() != m_account || json == m_json)
        return;
    const QJsonObject old = m_json;
    // Replaced before any signal goes out, so that slots read the new values; old stays for the
    // comparisons below.
    m_json = json;
    ReadHotFields();
    if (old.value(QStringLiteral("members")) != json.value(QStringLiteral("members")))
        ReadMembers();
    auto differs = [&](const char *key) {
        return old.value(QLatin1String(key)) != json.value(QLatin1String(key));
    };
    if (differs("guest") && m_guest)
        m_guest->Apply(json.value(QStringLiteral("guest")).toObject());
    // UpdateLast decides whether this one takes over: a message that sorts before the present last
    // one is adopted but does not replace it.
    const QJsonObject last = json.value(QStringLiteral("lastMessage")).toObject();
    if (Message::IsValid(last))
        UpdateLast(Adopt(last));
    if (m_list)
        m_list->StoreConversation(*this);
    emit changed();
    if (differs("unread"))
        emit unreadCountChanged(GetUnreadCount());
    if (differs("members"))
        emit membersRoleChanged();
    if (differs("joinLink"))
        emit joinLinkChanged(GetJoinLink());
    // An absent id and an empty one are both "no picture".
    if (old.value(QStringLiteral("avatarId")).toString() !=
        json.value(QStringLiteral("avatarId")).toString())
        emit avatarChanged();
    // The record lists ids only; ApplyPins finds or fetches the messages for them.
    if (differs("pins")) {
        QStringList pins;
        for (const QJsonValue &value : json.value(QStringLiteral("pins")).toArray())
            pins.append(value.toString());
        ApplyPins(pins);
    }
}

// Members

QList<MemberInfo> ConversationBase::GetMembers() const
{
    return m_members;
}

// Keeps m_members in the same order as the record's array, entry for entry. FoldLastReads pairs
// the two by position and depends on this. A member without an "active" field counts as active.
void ConversationBase::ReadMembers()
{
    m_members.clear();
    for (const QJsonValue &value : m_json.value(QStringLiteral("members")).toArray()) {
        const QJsonObject o = value.toObject();
        MemberInfo member;
        member.account = o.value(QStringLiteral("account")).toString();
        member.role = o.value(QStringLiteral("role")).toString();
        member.active = o.value(QStringLiteral("active")).toBool(true);
        member.lastReadSid = o.value(QStringLiteral("lastRead")).toString();
        m_members.append(member);
    }
}

// A member who is listed but no longer active does not count.
bool ConversationBase::IsMember(const QString &account) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(),
        [&](const MemberInfo &member) { return member.account == account && member.active; });
}

// Takes roles as the complete membership. With members A and B, the roles {A: x, C: y} leave A
// with its other fields and the role x, add C with the role y, and drop B. The own account's
// presence in roles sets membershipState to 1, its absence to 0.
void ConversationBase::ApplyRoles(const QJsonObject &roles)
{
    QJsonArray members;
    QHash<QString, QJsonObject> previous;
    // The old entries are copied from m_json, so read marks held only in m_members have to be
    // written there first or they would be lost.
    FoldLastReads();
    for (const QJsonValue &value : m_json.value(QStringLiteral("members")).toArray())
        previous.insert(
            value.toObject().value(QStringLiteral("account")).toString(), value.toObject());
    for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
        QJsonObject member = previous.value(it.key());
        member.insert(QStringLiteral("account"), it.key());
        member.insert(QStringLiteral("role"), it.value().toString());
        member.insert(QStringLiteral("active"), true);
        members.append(member);
    }
    QJsonObject json = ToJson();
    json.insert(QStringLiteral("members"), members);
    json.insert(QStringLiteral("membershipState"), roles.contains(OwnAccount()) ? 1 : 0);
    Apply(json);
}

// The loaded window

IMessagePtr ConversationBase::GetLoadedMessage(int index) const
{
    return index >= 0 && index < m_messages.size() ? m_messages.at(index) : IMessagePtr();
}

IMessagePtrList ConversationBase::GetLoadedMessages() const
{
    IMessagePtrList list;
    for (const MessageRef &message : m_messages)
        list.append(message);
    return list;
}

// The server id is tried first, then the local id. The result may be a message outside the window,
// since the index covers whatever is still held somewhere; null when nothing is found.
IMessagePtr ConversationBase::FindMessage(const SID &sid, const QString &localId) const
{
    MessageRef found;
    if (!sid.isEmpty())
        found = m_index.value(QStringLiteral("s:") + sid).toStrongRef();
    if (!found && !localId.isEmpty())
        found = m_index.value(localId).toStrongRef();
    return found;
}

// Unknown ids are skipped, so the result can be shorter than sids and does not match it by
// position.
IMessagePtrList ConversationBase::FindMessages(const QList<SID> &sids) const
{
    IMessagePtrList list;
    for (const SID &sid : sids) {
        if (IMessagePtr message = FindMessage(sid))
            list.append(message);
    }
    return list;
}

// -1 means the message is not in the window, which callers also use as a test for that.
int ConversationBase::RowOf(const IMessage *message) const
{
    for (int i = 0; i < m_messages.size(); ++i) {
        if (m_messages.at(i).data() == message)
            return i;
    }
    return -1;
}

// Searches from the end, where new messages usually belong. With rows 10:00, 10:02 and the draft,
// a sent message of 10:01 starts at 3, steps over the draft to 2, then over 10:02 to 1, and stops
// there because 10:00 is not later.
int ConversationBase::InsertRow(const MessageRef &message) const
{
    int row = int(m_messages.size());
    // The draft stays last.
    if (row > 0 && m_messages.last() == m_draft && message != m_draft)
        --row;
    while (
        row > 0 && m_messages.at(row - 1) != m_draft && Before(*message, *m_messages.at(row - 1)))
        --row;
    return row;
}

// A message already in the window is left where it is, so overlapping pages do no harm. The row is
// in place before the signals, so slots can read it by index.
void ConversationBase::Insert(const MessageRef &message, bool fromHistory)
{
    if (!message || RowOf(message.data()) >= 0)
        return;
    const int row = InsertRow(message);
    m_messages.insert(row, message);
    emit afterInsertMessage(row, message);
    emit afterInsertMessageWithSource(row, message, fromHistory);
}

void ConversationBase::TrimUnloaded()
{
    // A busy chat never opened would otherwise hold every message that came to it, and its
    // index an entry for each; opening it loads its newest page anew.
    if (m_loaded || m_loading)
        return;
    // With 53 rows, one of them the draft, this gives 53 - 50 - 1 = 2, and the two oldest sent
    // messages go. Unsent ones count towards the size but are skipped below.
    qsizetype excess = m_messages.size() - kPageSize - (m_draft ? 1 : 0);
    for (int row = 0; excess > 0 && row < m_messages.size();) {
        const MessageRef &message = m_messages.at(row);
        if (message == m_draft || message->GetSid().isEmpty()) {
            ++row;
            continue;
        }
        // The next message moves into this row, so row does not advance. The reference taken above
        // points into m_messages and must not be used after this call.
        RemoveRow(row);
        --excess;
    }
}

// Removes entries whose message no longer exists. It works only once the index has reached a
// threshold, so that Adopt can call it for each message at little cost.
void ConversationBase::PruneIndex()
{
    if (m_index.size() < m_indexSweepAt)
        return;
    for (auto it = m_index.begin(); it != m_index.end();) {
        if (it.value().isNull())
            it = m_index.erase(it);
        else
            ++it;
    }
    // Doubling spreads the cost of a sweep over many inserts: 300 entries left put the next sweep
    // at 600, 100 left put it at 256.
    m_indexSweepAt = qMax<qsizetype>(256, 2 * m_index.size());
}

// Takes the message out of the window alone; the last message, the pins and the index stay as they
// are.
void ConversationBase::RemoveRow(int row)
{
    if (row < 0 || row >= m_messages.size())
        return;
    // Held here so that the message outlives its row until the signal has been handled. The
    // announced row is the one it had before.
    const MessageRef message = m_messages.takeAt(row);
    emit afterRemoveMessage(row, message);
}

// Replaces the window, but puts the waiting messages and the draft back at its end, so even an
// empty list can leave rows behind.
void ConversationBase::ResetWindow(const QList<MessageRef> &messages)
{
    // Sent while the old rows are still there to be read; afterResetHistory follows once the new
    // window is complete.
    emit beforeResetHistory();
    m_messages = messages;
    std::stable_sort(m_messages.begin(), m_messages.end(),
        [](const MessageRef &a, const MessageRef &b) { return Before(*a, *b); });
    // Messages still being sent stay in view.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const MessageRef pending = m_index.value(it.key()).toStrongRef();
        // A page read from the store can already contain the waiting message.
        if (pending && !m_messages.contains(pending))
            m_messages.append(pending);
    }
    if (m_draft)
        m_messages.append(m_draft);
    emit afterResetHistory();
}

// Empties the chat without removing it: no last message, nothing unread, no older history to ask
// for. Messages waiting to be sent and the draft stay in view through ResetWindow.
void ConversationBase::ForgetHistory()
{
    m_hasMore = false;
    // Lets OnNewMessage go on adding arrivals to the emptied window.
    m_atLatest = true;
    ResetWindow({});
    m_json.remove(QStringLiteral("lastMessage"));
    if (m_last) {
        m_last.reset();
        emit lastMessageUpdated(-1, IMessagePtr());
    }
    SetUnread(0);
    // SetUnread writes nothing when the count was already 0, so the removal of lastMessage needs a
    // write of its own.
    if (m_list)
        m_list->StoreConversation(*this);
    emit changed();
}

// Call this after changing a message in place. One message can be a row, the last message and a
// pin at once, and each of these is announced separately before the new state is stored.
void ConversationBase::NoteChanged(Message &message)
{
    const int row = RowOf(&message);
    // The signals carry shared pointers, which the index can supply for this plain reference.
    const MessageRef ref = m_index.value(message.Key()).toStrongRef();
    if (row >= 0) {
        emit messageUpdated(row, ref);
        emit messageUpdatedWithSource(row, ref, false);
    }
    if (m_last.data() == &message)
        emit lastMessageUpdated(row, ref);
    if (std::any_of(m_pinned.cbegin(), m_pinned.cend(),
            [&](const MessageRef &pinned) { return pinned.data() == &message; }))
        emit pinnedMessageUpdated(ref);
    Store(message);
}

// Moves the last message forward, not back. As unsent messages sort after sent ones, an unsent
// last message is not replaced by a sent arrival.
void ConversationBase::UpdateLast(const MessageRef &candidate)
{
    if (!candidate || candidate == m_draft || candidate->GetStatus() == json::StatusDraft)
        return;
    if (m_last && m_last != candidate && Before(*candidate, *m_last))
        return;
    // A changed state of the same message is announced by NoteChanged instead.
    if (m_last == candidate)
        return;
    m_last = candidate;
    // The row is -1 when the message is outside the window, for example in a chat that was not
    // opened.
    emit lastMessageUpdated(RowOf(candidate.data()), candidate);
}

// Drafts are not written as messages.
void ConversationBase::Store(const Message &message)
{
    if (m_list && message.GetStatus() != json::StatusDraft)
        m_list->StoreMessages({ message.GetJson() });
}

// Adopts a page and either merges it into the window (older) or makes it the new window. Entries
// that are not valid messages are skipped. The page is expected oldest first, as its last entry is
// offered as the last message.
void ConversationBase::AddPage(const QJsonArray &page, bool older, Origin origin)
{
    QList<MessageRef> made;
    QList<QJsonObject> stored;
    for (const QJsonValue &value : page) {
        if (MessageRef message = Adopt(value.toObject(), origin)) {
            made.append(message);
            // Taken from the adopted message rather than the page, so that the stored copy carries
            // this chat's account and no "local" part sent by the service.
            stored.append(message->GetJson());
        }
    }
    if (m_list)
        m_list->StoreMessages(stored);
    if (older) {
        // Oldest first keeps each announced row where it ends up.
        for (const MessageRef &message : std::as_const(made))
            Insert(message, true);
    } else {
        ResetWindow(made);
    }
    if (!made.isEmpty())
        UpdateLast(made.last());
}

// Common end of the service's history requests. With reset the page replaces the window, otherwise
// it is merged. After a failure the window and its flags stay as they were, and loadFinished is
// still sent so that nobody waits for it in vain.
void ConversationBase::FinishLoad(const ServiceReply &reply, bool reset, bool older)
{
    // Cleared for a failure too, or no later load could start.
    m_loading = false;
    if (reply.ok()) {
        const QJsonObject answer = reply.data.toObject();
        AddPage(answer.value(QStringLiteral("messages")).toArray(), older && !reset);
        m_hasMore = answer.value(QStringLiteral("hasMore")).toBool();
        // A merged page leaves this alone; LoadMessagesNewer sets it for itself.
        if (reset)
            m_atLatest = !answer.value(QStringLiteral("hasNewer")).toBool();
        m_loaded = true;
    } else {
        qCWarning(lcChatConversations) << "history not loaded:" << reply.error << reply.text;
    }
    emit loadFinished();
}

// The offline counterpart of a history request: reads up to count messages older than beforeMs,
// where callers pass 0 for the newest page. True means that the read was started.
bool ConversationBase::ReadStoredPage(qint64 beforeMs, int count, bool reset)
{
    if (!m_list)
        return false;
    m_loading = true;
    m_list->ReadMessages(
        m_account, beforeMs, count, this, [this, reset, count](const QJsonArray &page) {
            m_loading = false;
            // These were written by this client, so their "local" part is kept, and with it what a
            // waiting message needs to go again.
            AddPage(page, !reset, Origin::Client);
            // A full page is taken as a sign of more: for a count of 50, 50 messages leave this
            // true and 49 make it false. If the history ends exactly there, the next read comes
            // back empty and settles it.
            m_hasMore = page.size() >= count;
            m_loaded = true;
            if (reset)
                m_atLatest = true;
            emit loadFinished();
        });
    return true;
}

// Leaves a window further back in history alone, since loading the newest page would replace what
// is being read there.
void ConversationBase::LoadMissed()
{
    if (m_loaded && m_atLatest && !m_loading)
        LoadLatestMessages();
}

// As in the other loaders, the result tells whether a load was started, not whether it succeeded;
// loadFinished marks the end.
bool ConversationBase::LoadLatestMessages()
{
    if (m_loading || m_removed)
        return false;
    if (!m_list || !m_list->IsOnline())
        return ReadStoredPage(0, kPageSize, true);
    m_loading = true;
    Send(QStringLiteral("messages.history"), QJsonObject { { QStringLiteral("count"), kPageSize } },
        [this](const ServiceReply &reply) { FinishLoad(reply, true, false); });
    return true;
}

// Loads the page before the window, or the newest page when the window holds no sent message.
bool ConversationBase::LoadMessages(int count)
{
    if (m_loading || m_removed || count <= 0)
        return false;
    MessageRef oldest;
    for (const MessageRef &message : std::as_const(m_messages)) {
        // Rows are in order, so the first one with a server id is the oldest sent message. Unsent
        // ones and the draft have no id to ask from.
        if (!message->GetSid().isEmpty()) {
            oldest = message;
            break;
        }
    }
    if (!oldest) {
        if (!m_list || !m_list->IsOnline())
            return ReadStoredPage(0, count, true);
        m_loading = true;
        Send(QStringLiteral("messages.history"), QJsonObject { { QStringLiteral("count"), count } },
            [this](const ServiceReply &reply) { FinishLoad(reply, true, false); });
        return true;
    }
    if (!m_hasMore)
        return false;
    // The store is asked by time, the service by id.
    if (!m_list || !m_list->IsOnline())
        return ReadStoredPage(oldest->GetDateTime().toMSecsSinceEpoch(), count, false);
    m_loading = true;
    Send(QStringLiteral("messages.history"),
        QJsonObject {
            { QStringLiteral("count"), count }, { QStringLiteral("before"), oldest->GetSid() } },
        [this](const ServiceReply &reply) { FinishLoad(reply, false, true); });
    return true;
}

// Opens the window at a given message. Nothing is read from the store here: without a connection
// the request ends as an error in FinishLoad. If the answer says there is something newer,
// m_atLatest turns false and arrivals stay out of the window.
bool ConversationBase::LoadMessagesAround(const SID &sid, int count)
{
    if (m_loading || m_removed || sid.isEmpty() || count <= 0)
        return false;
    m_loading = true;
    Send(QStringLiteral("messages.history"),
        QJsonObject { { QStringLiteral("count"), count }, { QStringLiteral("around"), sid } },
        [this](const ServiceReply &reply) { FinishLoad(reply, true, false); });
    return true;
}

bool ConversationBase::LoadMessagesTillDate(const QDateTime &date)
{
    if (m_loading || m_removed || !date.isValid())
        return false;
    // Milliseconds since 1970 lie far below 2^53, so the double holds them exactly.
    QJsonObject params { { QStringLiteral("since"), double(date.toMSecsSinceEpoch()) },
        { QStringLiteral("count"), 200 } };
    // Decided now and carried to the answer, so that the page is merged exactly when "before" was
    // sent with the request. Without a sent message in the window, the page becomes the window.
    const bool older = std::any_of(m_messages.cbegin(), m_messages.cend(),
        [](const MessageRef &m) { return !m->GetSid().isEmpty(); });
    for (const MessageRef &message : std::as_const(m_messages)) {
        if (!message->GetSid().isEmpty()) {
            params.insert(QStringLiteral("before"), message->GetSid());
            break;
        }
    }
    m_loading = true;
    Send(QStringLiteral("messages.history"), params,
        [this, older](const ServiceReply &reply) { FinishLoad(reply, !older, older); });
    return true;
}

bool ConversationBase::LoadMessagesNewer(const SID &sid, int count)
{
    if (m_loading || m_removed || sid.isEmpty() || count <= 0 || !m_list || !m_list->IsOnline())
        return false;
    m_loading = true;
    Send(QStringLiteral("messages.history"),
        QJsonObject { { QStringLiteral("count"), count }, { QStringLiteral("after"), sid } },
        [this](const ServiceReply &reply) {
            // Set before FinishLoad, which sends loadFinished and does not set this for a merged
            // page.
            if (reply.ok())
                m_atLatest = !reply.data.toObject().value(QStringLiteral("hasNewer")).toBool();
            const bool hasMore = m_hasMore;
            // The last argument chooses merging, not a direction: Insert finds the row by order,
            // so newer messages land at the end.
            FinishLoad(reply, false, true);
            // A newer page says nothing of what lies before the window.
            m_hasMore = hasMore;
        });
    return true;
}

// Keeps a preview with a message of this chat's window; for any other message it returns false and
// stores nothing.
bool ConversationBase::StoreLinkPreview(
    const IMessagePtr &message, const StoredLinkPreview &preview)
{
    auto *own = message ? qobject_cast<Message *>(message.data()) : nullptr;
    if (!own || RowOf(own) < 0)
        return false;
    QJsonObject kept { { QStringLiteral("url"), preview.url },
        { QStringLiteral("title"), preview.title },
        { QStringLiteral("description"), preview.description } };
    // A thumbnail over the size limit is left out and the texts are kept without it.
    if (!preview.thumbnail.isEmpty() &&
        preview.thumbnail.size() <= StoredLinkPreview::kMaxThumbnailBytes)
        kept.insert(QStringLiteral("thumbnail"), QString::fromLatin1(preview.thumbnail.toBase64()));
    own->SetLocalValue(QStringLiteral("linkPreview"), kept);
    Store(*own);
    return true;
}

// Puts a saved draft back unless there is one already. It bypasses Adopt, so this call adds no
// index entry, and it sends no signal for the new row.
void ConversationBase::RestoreDraft(const QJsonObject &draft)
{
    if (m_draft || !Message::IsValid(draft))
        return;
    m_draft = MessageRef::create(draft);
    m_draft->SetHost(this, this);
    m_messages.append(m_draft);
}

QJsonObject ConversationBase::DraftJson() const
{
    return m_draft ? m_draft->GetJson() : QJsonObject();
}

// Pushes

void ConversationBase::OnPush(const QString &kind, const QJsonObject &update)
{
    // A kind not listed here is ignored.
    if (kind == QLatin1String("message.new")) {
        OnNewMessage(update);
    } else if (kind == QLatin1String("message.changed")) {
        OnMessageChanged(update.value(QStringLiteral("message")).toObject());
    } else if (kind == QLatin1String("message.removed")) {
        OnMessageRemoved(update.value(QStringLiteral("sid")).toString());
    } else if (kind == QLatin1String("chat.read")) {
        OnReadMarks(update);
    } else if (kind == QLatin1String("chat.typing")) {
        OnTyping(update.value(QStringLiteral("account")).toString(),
            update.value(QStringLiteral("typing")).toBool());
    } else if (kind == QLatin1String("chat.pins")) {
        // Goes through Apply so that the pins are compared, stored and announced as for a whole
        // new record.
        QJsonObject json = ToJson();
        json.insert(QStringLiteral("pins"), update.value(QStringLiteral("pins")));
        Apply(json);
    } else if (kind == QLatin1String("chat.members")) {
        ApplyRoles(update.value(QStringLiteral("roles")).toObject());
    }
}

void ConversationBase::OnNewMessage(const QJsonObject &update)
{
    const QJsonObject json = update.value(QStringLiteral("message")).toObject();
    const QString localId = json.value(QStringLiteral("localId")).toString();
    // Asked before Adopt, which puts the message into the index itself.
    const bool known = !localId.isEmpty() && m_index.contains(localId);
    const MessageRef message = Adopt(json);
    if (!message)
        return;
    // The service has the message, so it must not be sent again. This follows Adopt because Adopt
    // may itself list a message as waiting.
    m_pending.remove(message->GetLocalId());
    m_unsent.remove(message->GetLocalId());
    Store(*message);
    // When the window ends before the newest message, adding this one would hide the gap between
    // them. It is stored and can become the last message, but gets no row.
    if (m_atLatest && RowOf(message.data()) < 0) {
        Insert(message, false);
        TrimUnloaded();
    } else if (known)
        NoteChanged(*message);
    UpdateLast(message);
    if (!message->IsOutgoing()) {
        // A message from a member ends their typing at once, without waiting for the timer.
        OnTyping(message->GetSenderAccount(), false);
        emit messageReceived(RowOf(message.data()), message);
    }
    if (update.contains(QStringLiteral("unread")))
        SetUnread(update.value(QStringLiteral("unread")).toInt());
}

void ConversationBase::OnMessageChanged(const QJsonObject &json)
{
    const QString sid = json.value(QStringLiteral("sid")).toString();
    const MessageRef existing = m_index.value(QStringLiteral("s:") + sid).toStrongRef();
    if (!existing) {
        // Not in view: the store keeps the newer state for later.
        if (MessageRef message = Adopt(json))
            Store(*message);
        return;
    }
    // Apply reports whether anything changed, so a repeated push is neither announced nor stored
    // again.
    if (existing->Apply(FromService(json)))
        NoteChanged(*existing);
}

void ConversationBase::OnMessageRemoved(const QString &sid)
{
    const MessageRef message = m_index.value(QStringLiteral("s:") + sid).toStrongRef();
    if (!message)
        return;
    RemoveLocalMessages({ message });
}

void ConversationBase::OnReadMarks(const QJsonObject &update)
{
    const QString account = update.value(QStringLiteral("account")).toString();
    const qint64 read = SidNumber(update.value(QStringLiteral("read")).toString());
    const qint64 delivered = SidNumber(update.value(QStringLiteral("delivered")).toString());
    if (update.contains(QStringLiteral("unread")))
        SetUnread(update.value(QStringLiteral("unread")).toInt());
    // The own account's marks, perhaps set on another device, matter for the unread count alone.
    if (account == OwnAccount())
        return;
    // Another member's marks move own messages on: delivered, then seen; never back. Only
    // own messages not yet seen are looked at: a busy chat holds thousands of others'.
    for (auto it = m_unseenOwn.begin(); it != m_unseenOwn.end();) {
        const MessageRef message = it.value().toStrongRef();
        if (!message || message->GetStatus() >= json::StatusSeen) {
            it = m_unseenOwn.erase(it);
            continue;
        }
        ++it;
        if (message->GetSid().isEmpty())
            continue;
        const qint64 sid = SidNumber(message->GetSid());
        // With read 100 and delivered 120, message 90 becomes seen, 110 delivered, and 130 keeps
        // its status.
        const int status = sid <= read ? json::StatusSeen
            : sid <= delivered         ? json::StatusDelivered
                                       : message->GetStatus();
        // The first test keeps a status from going back, the second leaves alone a message that
        // has not reached sent.
        if (status > message->GetStatus() && message->GetStatus() >= json::StatusSent) {
            message->SetStatus(status);
            NoteChanged(*message);
        }
    }
    const QString lastRead = QString::number(read);
    for (MemberInfo &member : m_members) {
        if (member.account == account && member.lastReadSid != lastRead) {
            member.lastReadSid = lastRead;
            // The mark stays in m_members for now; FoldLastReads brings it into the record when
            // that is needed, which saves rebuilding the members' JSON for each push.
            m_lastReadsUnfolded = true;
            emit markRemoteReadAccountChanged(account, lastRead);
        }
    }
}

// Writes read marks from m_members into m_json. It has to run before the record's members are read
// or compared. The two lists are paired by position, as ReadMembers built them.
void ConversationBase::FoldLastReads() const
{
    if (!m_lastReadsUnfolded)
        return;
    m_lastReadsUnfolded = false;
    QJsonArray members = m_json.value(QStringLiteral("members")).toArray();
    bool changed = false;
    for (int i = 0; i < members.size() && i < m_members.size(); ++i) {
        QJsonObject member = members.at(i).toObject();
        if (member.value(QStringLiteral("lastRead")).toString() == m_members.at(i).lastReadSid)
            continue;
        member.insert(QStringLiteral("lastRead"), m_members.at(i).lastReadSid);
        members.replace(i, member);
        changed = true;
    }
    if (changed)
        m_json.insert(QStringLiteral("members"), members);
}

// Keeps one timer for each member who is typing. The signal goes out when a member starts or
// stops, not for repeated notices in between.
void ConversationBase::OnTyping(const QString &account, bool typing)
{
    if (account.isEmpty() || account == OwnAccount())
        return;
    QTimer *timer = m_typing.value(account);
    if (!typing) {
        if (!timer)
            return;
        // Possibly called from the timer's own timeout.
        m_typing.take(account)->deleteLater();
        emit typingChanged();
        return;
    }
    if (!timer) {
        // A member whose "stopped" never arrives stops showing after a while.
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, account]() { OnTyping(account, false); });
        m_typing.insert(account, timer);
        emit typingChanged();
    }
    // Runs for a repeated notice too, so the ten seconds count from the latest one.
    timer->start(kTypingMs);
}

void ConversationBase::SetUnread(int count)
{
    if (count == GetUnreadCount())
        return;
    // A negative count is kept as 0. The record is written first because ReadHotFields takes the
    // new value from it.
    m_json.insert(QStringLiteral("unread"), qMax(0, count));
    ReadHotFields();
    if (m_list)
        m_list->StoreConversation(*this);
    // Only this: every arrival changes the count, and what follows the chat's own fields
    // (its row, its contact, its members) need not look at them again for it.
    emit unreadCountChanged(GetUnreadCount());
}

// Brings m_pinned in line with the ids. With 5 and 7 pinned and the list now 7 and 9, 5 is
// announced as removed, 7 stays, and 9 is added at once if it is held in memory or fetched if not.
void ConversationBase::ApplyPins(const QStringList &pins)
{
    QList<MessageRef> kept;
    for (const MessageRef &message : std::as_const(m_pinned)) {
        if (pins.contains(message->GetSid()))
            kept.append(message);
        else
            emit pinnedMessageRemoved(message);
    }
    m_pinned = kept;
    QStringList missing;
    for (const QString &sid : pins) {
        if (std::any_of(m_pinned.cbegin(), m_pinned.cend(),
                [&](const MessageRef &m) { return m->GetSid() == sid; }))
            continue;
        if (const MessageRef known = m_index.value(QStringLiteral("s:") + sid).toStrongRef()) {
            m_pinned.append(known);
            emit pinnedMessageAdded(known);
        } else {
            missing.append(sid);
        }
    }
    // Pins follow the order of the messages, not that of the id list.
    std::sort(m_pinned.begin(), m_pinned.end(),
        [](const MessageRef &a, const MessageRef &b) { return Before(*a, *b); });
    emit pinnedMessagesChanged();
    if (!missing.isEmpty())
        FetchPinned(missing);
}

void ConversationBase::FetchPinned(const QStringList &sids)
{
    if (!m_list)
        return;
    // Offline the store has them; online the service has the newest state.
    if (!m_list->IsOnline()) {
        // The false keeps AddPinned from writing back what was just read from the store.
        m_list->ReadMessagesBySid(m_account, sids, this,
            [this](const QJsonArray &messages) { AddPinned(messages, false); });
        return;
    }
    Send(QStringLiteral("messages.get"),
        QJsonObject { { QStringLiteral("sids"), QJsonArray::fromStringList(sids) } },
        [this](const ServiceReply &reply) {
            if (reply.ok())
                AddPinned(reply.data.toObject().value(QStringLiteral("messages")).toArray(), true);
        });
}

// Adds fetched messages to the pins and announces them. It reads the ids from the record again
// because the pins may have changed since the request: a message unpinned meanwhile is dropped,
// and one that is already there is not added twice.
void ConversationBase::AddPinned(const QJsonArray &messages, bool store)
{
    QStringList pins;
    for (const QJsonValue &value : m_json.value(QStringLiteral("pins")).toArray())
        pins.append(value.toString());
    for (const QJsonValue &value : messages) {
        const MessageRef message = Adopt(value.toObject());
        if (!message || !pins.contains(message->GetSid()) || m_pinned.contains(message))
            continue;
        if (store)
            Store(*message);
        m_pinned.append(message);
        emit pinnedMessageAdded(message);
    }
    std::sort(m_pinned.begin(), m_pinned.end(),
        [](const MessageRef &a, const MessageRef &b) { return Before(*a, *b); });
    emit pinnedMessagesChanged();
}

// Tries again for pins whose messages are not here, as after a failed fetch. Three ids and two
// messages differ in number, so ApplyPins runs and asks for the third; equal numbers cost no
// request.
void ConversationBase::RefreshPins()
{
    QStringList pins;
    for (const QJsonValue &value : m_json.value(QStringLiteral("pins")).toArray())
        pins.append(value.toString());
    if (pins.size() != m_pinned.size())
        ApplyPins(pins);
}

IMessagePtrList ConversationBase::GetPinnedMessages() const
{
    IMessagePtrList list;
    for (const MessageRef &message : m_pinned)
        list.append(message);
    return list;
}

} // namespace ks::chat::impl

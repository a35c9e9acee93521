/*
 * Keeps the session's conversations in an ordered list with an index by account, and feeds them
 * from the service's listing and its pushes. Synchronize asks for the listing, TakeListed takes it
 * in by slices, and code that needs a certain chat sooner pulls it forward with TakeListedUpTo.
 * Pushes enter at OnPush and reach Handle at once or, held behind a waiting message, through
 * TakeArrivals. Changes are queued and written together by FlushWrites, which also runs before
 * each read or removal in the store so that these see the queued state. Replies and slices of an
 * earlier sign-in are told by an outdated m_serial and dropped.
 */
#include "impl/conversationlist.h"

#include "impl/avatarupload.h"
#include "impl/conversationstore.h"
#include "impl/messagestore.h"
#include "impl/sessioncore.h"
#include "kschat/session/session.h"
#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUuid>

namespace ks::chat::impl {

namespace {

// Drops everything but digits and plus signs, so that one number written in several ways gives one
// chat id: "+1 (555) 010-22" becomes "+155501022".
QString DigitsOf(const QString &number)
{
    QString digits = number;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
    return digits;
}

} // namespace

ConversationList::ConversationList(SessionCore *core, session::Session *owner)
    : m_core(core)
    , m_owner(owner)
{
    // One shot per batch: OnPush starts it again when the next push has to wait.
    m_arrivalTimer.setSingleShot(true);
    // Qt's default coarse timer may fire some percent early or late, which would make the pace of
    // the batches uneven.
    m_arrivalTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_arrivalTimer, &QTimer::timeout, this, &ConversationList::TakeArrivals);
}

ConversationList::~ConversationList()
{
    // What still waits is not lost with the object: held messages are queued for the store and the
    // queue is handed over.
    Close();
}

IConversationPtrList ConversationList::All() const
{
    IConversationPtrList list;
    list.reserve(m_list.size());
    for (const auto &conversation : m_list)
        list.append(conversation);
    return list;
}

QSharedPointer<Conversation> ConversationList::Find(const QString &account) const
{
    // Null when the account is unknown. A chat still waiting in the listing is unknown too, so
    // callers that must not miss one call TakeListedUpTo first.
    return m_byAccount.value(account);
}

QSharedPointer<Conversation> ConversationList::FindDirect(const QString &userAccount) const
{
    for (const auto &conversation : m_list) {
        if (conversation->IsPrivate() && conversation->IsMember(userAccount) &&
            (userAccount == OwnAccount() || conversation->GetMembers().size() > 1))
            return conversation;
    }
    return {};
}

// Accepts the id of a chat or the account of a user: the account is tried as it stands, then as
// the other half of a one-to-one chat. Nothing is created and the listing is not pulled forward.
QSharedPointer<Conversation> ConversationList::FindKnown(const QString &account) const
{
    if (auto conversation = Find(account))
        return conversation;
    const QString direct = DirectId(account);
    return direct.isEmpty() ? QSharedPointer<Conversation>() : Find(direct);
}

QString ConversationList::DirectId(const QString &account) const
{
    const QString own = OwnAccount();
    if (own.isEmpty() || account.isEmpty())
        return {};
    // The service names a one-to-one chat after its pair.
    QStringList pair { own, account };
    // Sorting gives both sides the same id: "bob" writing to "alice" and "alice" writing to "bob"
    // both get "p-alice~bob".
    pair.sort();
    return QStringLiteral("p-") + pair.join(QLatin1Char('~'));
}

SessionCore *ConversationList::Core() const
{
    return m_core;
}

// Empty without a core. The methods that make chats take an empty own account as a reason to
// return null.
QString ConversationList::OwnAccount() const
{
    return m_core ? m_core->GetProfile()->GetAccount() : QString();
}

bool ConversationList::IsOnline() const
{
    return m_core && m_core->IsOnline();
}

bool ConversationList::Usable() const
{
    // A store that has a path but is not ready yet counts as usable, so that what is asked for
    // early is handed to it and not dropped here.
    return m_core && m_core->Storage() &&
        (m_core->Storage()->IsReady() || !m_core->Storage()->GetPath().isEmpty());
}

void ConversationList::Send(const QString &method, const QJsonObject &params, QObject *context,
    Service::ReplyHandler handler)
{
    // Without a core the handler still gets its answer, an error, and gets it from the event loop.
    // So it does not run inside the call, where the caller's own state might be half set.
    if (!m_core) {
        if (context && handler)
            QTimer::singleShot(0, context, [handler]() {
                handler(ServiceReply { ErrorUnauthorized, QStringLiteral("offline"), {} });
            });
        return;
    }
    m_core->Send(method, params, context, std::move(handler));
}

// Makes the conversation object and brings it into the list, the index and the store, in an order
// that matters: the draft goes in before the chat is stored, and the signal comes last, when its
// receivers can already find the chat.
QSharedPointer<Conversation> ConversationList::Add(const QJsonObject &json, bool announce)
{
    auto conversation = QSharedPointer<Conversation>::create(this, json);
    // A draft read from the store before its chat was known has waited here. It is handed over
    // once and then forgotten.
    if (const auto draft = m_waitingDrafts.constFind(conversation->GetAccount());
        draft != m_waitingDrafts.constEnd()) {
        conversation->RestoreDraft(*draft);
        m_waitingDrafts.erase(draft);
    }
    m_list.append(conversation);
    // With two chats of one account the first keeps the index, and the second stands in the list
    // alone. ForgetConversation moves the index on when the first one goes.
    if (!m_byAccount.contains(conversation->GetAccount()))
        m_byAccount.insert(conversation->GetAccount(), conversation);
    // Has to follow the append, as the stored position is found by looking for the conversation in
    // m_list.
    StoreConversation(*conversation);
    if (announce)
        emit m_owner->conversationCreated(conversation);
    return conversation;
}

// Looks for the account as a chat id, then as the other member of a one-to-one chat, and as the
// last step makes that chat for a user of the contact list. Null for an empty or unknown account.
IConversationPtr ConversationList::AccountConversation(const QString &account)
{
    if (account.isEmpty())
        return {};
    // The chat may still wait in the listing under either id. Without pulling it in, a second
    // object would be made for it here.
    TakeListedUpTo(account);
    TakeListedUpTo(DirectId(account));
    if (auto conversation = Find(account))
        return conversation;
    if (auto direct = FindDirect(account))
        return direct;
    const QString own = OwnAccount();
    if (own.isEmpty() || !m_core || !m_core->GetContactList()->FindUser(account))
        return {};
    // Shown at once under the id the service will keep.
    const QJsonObject json { { QStringLiteral("account"), DirectId(account) },
        { QStringLiteral("kind"), IConversation::OneToOne },
        { QStringLiteral("membershipState"), 1 },
        { QStringLiteral("members"),
            QJsonArray { QJsonObject { { QStringLiteral("account"), own } },
                QJsonObject { { QStringLiteral("account"), account } } } } };
    auto conversation = Add(json, true);
    // The chat may be gone before the reply comes, so the handler holds it weakly and does nothing
    // then.
    QPointer<Conversation> guard(conversation.data());
    const QString id = conversation->GetAccount();
    // Marks the chat as one the service may not list yet, so that a listing answered meanwhile
    // does not remove it in Synchronize. The mark goes with the reply, good or bad; after a failed
    // reply the chat itself stays.
    m_creating.insert(id);
    Send(QStringLiteral("chats.direct"), QJsonObject { { QStringLiteral("account"), account } },
        this, [this, guard, id](const ServiceReply &reply) {
            m_creating.remove(id);
            if (guard && reply.ok())
                guard->Apply(reply.data.toObject());
        });
    return conversation;
}

IConversationPtr ConversationList::NumberConversation(const QString &number)
{
    const QString digits = DigitsOf(number);
    const QString own = OwnAccount();
    // The plus counts among the three characters. With less than that no chat is made.
    if (digits.size() < 3 || own.isEmpty())
        return {};
    // The id joins the user and the cleaned number, as in "sms-bob~+155501022", so asking again
    // for the same number finds the same chat.
    const QString account = QStringLiteral("sms-") + own + QLatin1Char('~') + digits;
    TakeListedUpTo(account);
    if (auto conversation = Find(account))
        return conversation;
    auto conversation =
        Add(QJsonObject { { QStringLiteral("account"), account },
                { QStringLiteral("kind"), IConversation::Sms },
                { QStringLiteral("number"), digits }, { QStringLiteral("membershipState"), 1 },
                { QStringLiteral("members"),
                    QJsonArray { QJsonObject { { QStringLiteral("account"), own } } } } },
            true);
    QPointer<Conversation> guard(conversation.data());
    m_creating.insert(account);
    Send(QStringLiteral("chats.sms"), QJsonObject { { QStringLiteral("number"), digits } }, this,
        [this, guard, account](const ServiceReply &reply) {
            m_creating.remove(account);
            if (guard && reply.ok())
                guard->Apply(reply.data.toObject());
        });
    return conversation;
}

// Shows a new group or channel at once and lets the service confirm it. Unlike the direct and the
// SMS chat, it is taken back when the service refuses, so it needs a connection from the start.
IConversationPtr ConversationList::CreateChat(const QStringList &members, const QString &topic,
    const QString &description, const QString &avatarPath, bool isPublic, bool channel, bool closed)
{
    const QString own = OwnAccount();
    if (own.isEmpty() || !IsOnline())
        return {};
    // A file that cannot be a picture is dropped now; the chat is made without it.
    const QString picture =
        !avatarPath.isEmpty() && AvatarUpload::IsAcceptable(avatarPath) ? avatarPath : QString();
    // The id is chosen here and sent along, so the chat does not have to change its account when
    // the service confirms it.
    const QString id = QStringLiteral("c-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QJsonArray memberList { QJsonObject {
        { QStringLiteral("account"), own }, { QStringLiteral("role"), QStringLiteral("owner") } } };
    // The own account already stands first as owner; skipping it here keeps it from being listed a
    // second time as a plain member.
    for (const QString &member : members) {
        if (member != own)
            memberList.append(QJsonObject { { QStringLiteral("account"), member },
                { QStringLiteral("role"), QStringLiteral("member") } });
    }
    // Only a channel can be open: channel true with closed false gives openChannel true, while a
    // chat that is no channel gets false whatever closed says.
    auto conversation = Add(
        QJsonObject { { QStringLiteral("account"), id },
            { QStringLiteral("kind"), IConversation::MultiUser },
            { QStringLiteral("topic"), topic }, { QStringLiteral("description"), description },
            { QStringLiteral("public"), isPublic }, { QStringLiteral("channel"), channel },
            { QStringLiteral("openChannel"), channel && !closed },
            { QStringLiteral("membershipState"), 1 }, { QStringLiteral("members"), memberList } },
        true);
    const QJsonObject params { { QStringLiteral("id"), id },
        { QStringLiteral("members"), QJsonArray::fromStringList(members) },
        { QStringLiteral("topic"), topic }, { QStringLiteral("description"), description },
        { QStringLiteral("public"), isPublic }, { QStringLiteral("channel"), channel },
        { QStringLiteral("closed"), closed } };
    QPointer<Conversation> guard(conversation.data());
    m_creating.insert(id);
    Send(QStringLiteral("chats.create"), params, this,
        [this, guard, id, picture](const ServiceReply &reply) {
            m_creating.remove(id);
            if (!guard)
                return;
            // A good reply that names another account counts as a failure too, because the object
            // here is listed and indexed under the id that was sent.
            if (reply.ok() &&
                reply.data.toObject().value(QStringLiteral("account")).toString() == id) {
                guard->Apply(reply.data.toObject());
                // The picture waits for this reply, since before it the service has no chat to put
                // the picture on.
                if (!picture.isEmpty())
                    guard->UploadAvatar(picture);
                return;
            }
            qCWarning(lcChatConversations) << "chat not created:" << reply.error << reply.text;
            // Takes the chat out of the list and the store again and announces its removal.
            ForgetConversation(guard.data());
        });
    return conversation;
}

// Opens a chat found by a public search without joining it. Its membershipState of 0 together with
// the public flag is what lets it survive the next Synchronize, which drops other chats the
// service does not list.
IConversationPtr ConversationList::CreatePublic(const QJsonObject &record)
{
    const QString account = record.value(QStringLiteral("account")).toString();
    if (account.isEmpty())
        return {};
    // The user may be a member already with the chat still waiting in the listing; the listed one
    // is used then, as it holds more than the search record.
    TakeListedUpTo(account);
    if (auto known = Find(account))
        return known;
    const bool channel = record.value(QStringLiteral("isChannel")).toBool();
    // The search record names its fields its own way; no member list, as the user is none.
    QJsonObject json { { QStringLiteral("account"), account },
        { QStringLiteral("kind"), IConversation::MultiUser },
        { QStringLiteral("topic"), record.value(QStringLiteral("topic")).toString() },
        { QStringLiteral("description"), record.value(QStringLiteral("description")).toString() },
        { QStringLiteral("avatarId"), record.value(QStringLiteral("avatarId")).toString() },
        { QStringLiteral("created"), record.value(QStringLiteral("created")) },
        { QStringLiteral("public"), true }, { QStringLiteral("channel"), channel },
        { QStringLiteral("openChannel"),
            channel &&
                record.value(QStringLiteral("channelType")).toString() == QLatin1String("open") },
        { QStringLiteral("showHistory"),
            record.value(QStringLiteral("showPreviousHistory")).toBool(true) },
        { QStringLiteral("membershipState"), 0 } };
    // The key is left out when the record has no last message, so that no empty message object
    // gets into the chat's JSON.
    const QJsonObject last = record.value(QStringLiteral("lastMessage")).toObject();
    if (!last.isEmpty())
        json.insert(QStringLiteral("lastMessage"), last);
    return Add(json, true);
}

// Asks the service only. No unread count is changed here, and a failure is just logged.
void ConversationList::MarkAllViewed()
{
    Send(QStringLiteral("messages.readAll"), QJsonObject(), this, [](const ServiceReply &reply) {
        if (!reply.ok())
            qCWarning(lcChatConversations)
                << "messages not marked read:" << reply.error << reply.text;
    });
}

void ConversationList::JoinByLink(const QString &link)
{
    Send(QStringLiteral("chats.joinByLink"), QJsonObject { { QStringLiteral("link"), link } }, this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                emit m_owner->joinToChatByLinkFinished(false, QString(), reply.text);
                return;
            }
            const QJsonObject json = reply.data.toObject();
            const QString account = json.value(QStringLiteral("account")).toString();
            // The chat may be listed already, wait in the listing or be new. Pulling it forward
            // first leaves two cases, and none of them ends in a second object.
            TakeListedUpTo(account);
            if (auto existing = Find(account))
                existing->Apply(json);
            else
                Add(json, true);
            // Sent after the chat is in the list, so that a receiver can look it up by the account
            // it gets.
            emit m_owner->joinToChatByLinkFinished(true, account, QString());
        });
}

// Sends each known chat its index as pin order; the chats change when the replies are applied. An
// unknown account is skipped but uses up its number: for "a", "x", "b" with "x" unknown, "a" gets
// 0 and "b" gets 2.
void ConversationList::SetPinnedOrder(const QStringList &order)
{
    for (int i = 0; i < order.size(); ++i) {
        TakeListedUpTo(order.at(i));
        if (auto conversation = Find(order.at(i)))
            Send(QStringLiteral("chats.settings"),
                QJsonObject {
                    { QStringLiteral("chat"), order.at(i) }, { QStringLiteral("pinOrder"), i } },
                conversation.data(),
                [guard = QPointer<Conversation>(conversation.data())](const ServiceReply &reply) {
                    if (guard && reply.ok())
                        guard->Apply(reply.data.toObject());
                });
    }
}

QList<VcsConferenceInfo> ConversationList::Conferences() const
{
    QList<VcsConferenceInfo> list;
    // Walking the list and not the hash gives the conferences in the order of the chats, which a
    // hash does not keep.
    for (const auto &conversation : m_list) {
        const auto it = m_conferences.constFind(conversation->GetAccount());
        if (it != m_conferences.constEnd())
            list.append(*it);
    }
    return list;
}

// An empty object means that the chat has no conference. From that and from what is kept for the
// chat follows one of four results: nothing, removed, changed or added.
void ConversationList::ApplyConference(const QString &chat, const QJsonObject &conference)
{
    const auto it = m_conferences.constFind(chat);
    if (conference.isEmpty()) {
        if (it == m_conferences.constEnd())
            return;
        // Copied before the removal, which destroys the entry the iterator points to, because the
        // signal still needs it.
        const VcsConferenceInfo ended = *it;
        m_conferences.remove(chat);
        emit m_owner->chatVcsConferenceRemoved(ended);
        return;
    }
    VcsConferenceInfo info;
    info.accessKey = conference.value(QStringLiteral("accessKey")).toString();
    info.sessionId = conference.value(QStringLiteral("sessionId")).toString();
    info.link = conference.value(QStringLiteral("link")).toString();
    // JSON numbers are doubles, so the time is read as one and then cut to a whole number; toInt
    // would not hold values beyond 32 bits.
    info.startTime = qint64(conference.value(QStringLiteral("startTime")).toDouble());
    info.initiator = conference.value(QStringLiteral("initiator")).toString();
    info.account = chat;
    // Worked out before the insert, which would make every chat look known and may leave the
    // iterator invalid.
    const bool known = it != m_conferences.constEnd();
    m_conferences.insert(chat, info);
    if (known)
        emit m_owner->chatVcsConferenceInfoReceived(info);
    else
        emit m_owner->chatVcsConferenceAdded(info);
}

void ConversationList::ApplyCache(const QJsonArray &stored)
{
    m_storedDraftsKnown = true;
    for (const QJsonValue &value : stored) {
        const QJsonObject entry = value.toObject();
        const QString account = entry.value(QStringLiteral("account")).toString();
        // A chat that is already here keeps its state; the stored copy may be older than it.
        if (account.isEmpty() || Find(account))
            continue;
        auto conversation = Add(entry.value(QStringLiteral("json")).toObject(), true);
        conversation->RestoreDraft(entry.value(QStringLiteral("draft")).toObject());
        conversation->SetJsonData(entry.value(QStringLiteral("data")));
        conversation->RefreshPins();
    }
}

void ConversationList::RestoreDrafts(const QJsonArray &stored)
{
    // From here on StoreConversation takes an empty draft at its word and no longer asks the store
    // to keep an older one.
    m_storedDraftsKnown = true;
    for (const QJsonValue &value : stored) {
        const QJsonObject entry = value.toObject();
        const QJsonObject draft = entry.value(QStringLiteral("draft")).toObject();
        const QString account = entry.value(QStringLiteral("account")).toString();
        if (draft.isEmpty() || account.isEmpty())
            continue;
        const auto conversation = Find(account);
        if (!conversation) {
            // The store opened before the service listed the chats: a chat holding only a
            // draft would otherwise be stored again without it.
            m_waitingDrafts.insert(account, draft);
            continue;
        }
        conversation->RestoreDraft(draft);
        StoreConversation(*conversation);
    }
}

// Starts the listing anew. Until the reply comes the present chats stay as they are, and after a
// failed reply they stay as well, with m_synchronized not set.
void ConversationList::Synchronize()
{
    // Makes every earlier listing outdated: its late reply and its remaining slices compare their
    // own serial with this one and stop.
    const quint64 serial = ++m_serial;
    m_listed = QJsonArray();
    m_listedDue.clear();
    Send(QStringLiteral("chats.list"), QJsonObject(), this,
        [this, serial](const ServiceReply &reply) {
            if (serial != m_serial)
                return;
            if (!reply.ok()) {
                qCWarning(lcChatConversations)
                    << "conversations not listed:" << reply.error << reply.text;
                return;
            }
            m_listed = reply.data.toArray();
            m_listedNext = 0;
            m_listedDue.clear();
            // m_listedDue holds the accounts still to be taken in. Whoever takes a chat removes
            // its account first, so an entry that comes twice, or was pulled forward, is not taken
            // again.
            for (const QJsonValue &value : std::as_const(m_listed)) {
                const QString account =
                    value.toObject().value(QStringLiteral("account")).toString();
                if (!account.isEmpty())
                    m_listedDue.insert(account);
            }
            // Chats gone while offline go; a public chat opened here and not joined stays, and
            // so does one made here that the service was still making when it listed. Decided
            // now, so that a chat pushed while the listing is taken in stays too.
            const auto copy = m_list;
            // ForgetConversation takes chats out of m_list, so the loop runs over a copy, which
            // also keeps them alive.
            for (const auto &conversation : copy) {
                if (!m_listedDue.contains(conversation->GetAccount()) &&
                    !m_creating.contains(conversation->GetAccount()) &&
                    !(conversation->IsPublic() && conversation->GetMembershipState() != 1))
                    ForgetConversation(conversation.data());
            }
            TakeListed(serial);
        });
}

void ConversationList::TakeListed(quint64 serial)
{
    // Each chat made costs the views a row: a thousand of them would hold a turn of the
    // event loop for long. The first slice goes at once, so a short list is in at once.
    constexpr int kSlice = 100;
    // Taking a chat emits signals, and a receiver may start a new listing or clear the list; the
    // serial is therefore checked on each round. Entries no longer due do not count towards the
    // slice. With 250 chats due, the turns take 100, 100 and 50.
    for (int taken = 0; taken < kSlice && serial == m_serial && m_listedNext < m_listed.size();) {
        const QJsonObject json = m_listed.at(m_listedNext++).toObject();
        if (m_listedDue.remove(json.value(QStringLiteral("account")).toString())) {
            TakeListedChat(json);
            ++taken;
        }
    }
    if (serial != m_serial)
        return;
    if (m_listedNext < m_listed.size()) {
        // A zero timer lets the event loop handle what is waiting before the next slice.
        QTimer::singleShot(0, this, [this, serial] {
            if (serial == m_serial)
                TakeListed(serial);
        });
        return;
    }
    m_listed = QJsonArray();
    m_listedDue.clear();
    // Done once the whole listing is in, for all chats, also those that came from the store.
    for (const auto &conversation : std::as_const(m_list))
        conversation->RefreshPins();
    // Gone offline while the listing was taken in: the next sign-in lists again.
    if (!IsOnline())
        return;
    m_synchronized = true;
    CatchUp(serial);
}

// Takes in the listing's entries up to and including the account, not that one alone, so that new
// chats keep the listing's order. With a, b, c and d due, asking for c takes a, b and c now and
// leaves d to the next slice. Does nothing for an account that is not due.
void ConversationList::TakeListedUpTo(const QString &account)
{
    if (account.isEmpty() || !m_listedDue.contains(account))
        return;
    const quint64 serial = m_serial;
    while (serial == m_serial && m_listedDue.contains(account) && m_listedNext < m_listed.size()) {
        const QJsonObject json = m_listed.at(m_listedNext++).toObject();
        // The account is no longer due before its chat is taken, so a receiver of the signals that
        // asks for the same chat does not start on it again.
        if (m_listedDue.remove(json.value(QStringLiteral("account")).toString()))
            TakeListedChat(json);
    }
}

void ConversationList::TakeListedChat(const QJsonObject &json)
{
    const QString account = json.value(QStringLiteral("account")).toString();
    if (auto existing = Find(account))
        existing->Apply(json);
    else
        Add(json, true);
    // Called also when the entry has no conference: the empty object then ends one that is still
    // kept from before.
    ApplyConference(account, json.value(QStringLiteral("conference")).toObject());
}

// The last step of a sign-in: open windows load what they missed, then unsent messages are sent
// again. Those in the store are read first, as they may come from an earlier run.
void ConversationList::CatchUp(quint64 serial)
{
    // What came while this sign-in was away shows in the windows already open.
    for (const auto &conversation : std::as_const(m_list))
        conversation->LoadMissed();
    const auto resend = [this, serial](const QJsonArray &unsent) {
        // The read answers later, when the session may be offline or a newer listing under way;
        // that sign-in then does its own resending.
        if (serial != m_serial || !IsOnline())
            return;
        QHash<QString, QList<QJsonObject>> stored;
        for (const QJsonValue &value : unsent) {
            const QJsonObject json = value.toObject();
            stored[json.value(QStringLiteral("chat")).toString()].append(json);
        }
        // Each chat is called, also with an empty list, since it may hold messages to send that
        // the store does not know of.
        for (const auto &conversation : std::as_const(m_list))
            conversation->ResendPending(stored.value(conversation->GetAccount()));
    };
    if (!Usable())
        return resend(QJsonArray());
    // Messages still in the write queue would be missing from the read otherwise.
    FlushWrites();
    m_core->Storage()->Read(
        [](QSqlDatabase &database) { return QVariant(store::LoadUnsent(database)); }, this,
        [resend](const QVariant &result) { resend(result.toJsonArray()); });
}

void ConversationList::ForgetHistory()
{
    // Held messages belong to the deleted history, so they are taken in first and go with it; left
    // waiting, they would show up afterwards. Inside a batch the queue is already empty and this
    // does nothing.
    TakeArrivals();
    // Writes queued before the deletion must reach the store before it, or they would bring
    // messages back.
    FlushWrites();
    if (m_core && m_core->Storage())
        m_core->Storage()->Execute(store::RemoveAllMessages());
    const auto conversations = m_list;
    for (const auto &conversation : conversations)
        conversation->ForgetHistory();
}

// Decides whether a push is handled now or waits, and returns whether its kind belongs here. A
// waiting push is kept without the kind argument, so the update has to carry the same value under
// "kind".
bool ConversationList::OnPush(const QString &kind, const QJsonObject &update)
{
    const bool arrival = kind == QLatin1String("message.new");
    // After a quiet time a single message is shown without delay. It also starts the clock by
    // which the next ones are held. Before the first message there is no elapsed time, and -1
    // stands for that.
    if (arrival && m_arrivals.isEmpty() &&
        m_pacing.TakesAtOnce(m_sinceArrivals.isValid() ? m_sinceArrivals.elapsed() : -1)) {
        m_sinceArrivals.start();
        return Handle(kind, update);
    }
    if (!arrival && m_arrivals.isEmpty())
        return Handle(kind, update);
    // Kinds that Handle would refuse are refused here as well, so that the answer does not depend
    // on whether messages are waiting.
    if (kind != QLatin1String("messages.cleaned") && !kind.startsWith(QLatin1String("chat.")) &&
        !kind.startsWith(QLatin1String("message.")))
        return false;
    // What the service says of the chats after a waiting message waits behind it: a busy
    // chat's read marks come between its messages.
    m_arrivals.append(update);
    // The first push that waits sets the timer and later ones join it, so a steady stream cannot
    // put the batch off. With a wait of 200 ms and 150 ms gone since the last batch it fires in 50
    // ms; with 300 ms gone, at once.
    if (!m_arrivalTimer.isActive())
        m_arrivalTimer.start(int(qMax<qint64>(0, m_pacing.Wait() - m_sinceArrivals.elapsed())));
    return true;
}

void ConversationList::SetArrivalInterval(int ms)
{
    m_pacing.SetInterval(ms);
    // A running timer is only ever brought forward. A longer interval counts from the next batch
    // on.
    if (m_arrivalTimer.isActive() && m_arrivalTimer.remainingTime() > m_pacing.Wait())
        m_arrivalTimer.start(int(qMax<qint64>(0, m_pacing.Wait() - m_sinceArrivals.elapsed())));
}

void ConversationList::TakeArrivals()
{
    m_arrivalTimer.stop();
    if (m_arrivals.isEmpty())
        return;
    // The clock runs from the start of the batch, so the time spent handling it counts towards the
    // next wait.
    m_sinceArrivals.start();
    m_pacing.HeldTaken();
    // Emptied before anything is handled: a receiver that causes another push or another call of
    // this method then meets an empty queue and not the same batch again.
    const QList<QJsonObject> arrivals = std::exchange(m_arrivals, {});
    // The chats that get messages are told of the whole batch, so that their views take the
    // messages in as one change. Held: a push in the batch may delete a chat.
    QList<QSharedPointer<Conversation>> bracketed;
    for (const QJsonObject &update : arrivals) {
        if (update.value(QStringLiteral("kind")).toString() != QLatin1String("message.new"))
            continue;
        // A chat not in the list at this point gets no bracket; Handle pulls it from the listing
        // or fetches it.
        auto conversation = Find(update.value(QStringLiteral("chat")).toString());
        // One entry per chat, however many messages it gets, so that the two signals come once
        // each.
        if (conversation && !bracketed.contains(conversation))
            bracketed.append(conversation);
    }
    for (const auto &conversation : std::as_const(bracketed))
        emit conversation->messagesArriving();
    // Strictly in the order of arrival, because a read mark or a deletion may refer to a message
    // before it.
    for (const QJsonObject &update : arrivals)
        Handle(update.value(QStringLiteral("kind")).toString(), update);
    for (const auto &conversation : std::as_const(bracketed))
        emit conversation->messagesArrived();
}

// Applies one push. True means that the kind belongs here, even if nothing came of it, such as a
// change to an unknown chat; false leaves the push to others.
bool ConversationList::Handle(const QString &kind, const QJsonObject &update)
{
    if (kind == QLatin1String("messages.cleaned")) { // by another device of the user
        ForgetHistory();
        return true;
    }
    if (!kind.startsWith(QLatin1String("chat.")) && !kind.startsWith(QLatin1String("message.")))
        return false;
    // A push is newer than the listing being taken in: a chat it names is taken in first,
    // and a chat it deletes is not taken in at all.
    const QString named =
        kind == QLatin1String("chat.created") || kind == QLatin1String("chat.changed")
        ? update.value(QStringLiteral("chat"))
              .toObject()
              .value(QStringLiteral("account"))
              .toString()
        : update.value(QStringLiteral("chat")).toString();
    if (kind == QLatin1String("chat.deleted"))
        m_listedDue.remove(named);
    else
        TakeListedUpTo(named);
    if (kind == QLatin1String("chat.created")) {
        const QJsonObject json = update.value(QStringLiteral("chat")).toObject();
        const QString account = json.value(QStringLiteral("account")).toString();
        if (account.isEmpty())
            return true;
        if (auto existing = Find(account))
            existing->Apply(json);
        else
            Add(json, true);
        return true;
    }
    if (kind == QLatin1String("chat.vcs")) {
        const QString chat = update.value(QStringLiteral("chat")).toString();
        // Conferences are kept for known chats, so one for an unknown chat is dropped.
        if (Find(chat))
            ApplyConference(chat, update.value(QStringLiteral("conference")).toObject());
        return true;
    }
    if (kind == QLatin1String("chat.changed")) {
        const QJsonObject json = update.value(QStringLiteral("chat")).toObject();
        // Unlike "chat.created", a change does not add a chat that is missing.
        if (auto existing = Find(json.value(QStringLiteral("account")).toString()))
            existing->Apply(json);
        return true;
    }
    const QString account = update.value(QStringLiteral("chat")).toString();
    auto conversation = Find(account);
    if (kind == QLatin1String("chat.deleted")) {
        if (conversation)
            ForgetConversation(conversation.data());
        return true;
    }
    if (!conversation) {
        // A message in a chat this session does not know yet: fetch the chat.
        if (kind == QLatin1String("message.new"))
            Send(QStringLiteral("chats.get"), QJsonObject { { QStringLiteral("chat"), account } },
                this, [this](const ServiceReply &reply) {
                    const QJsonObject json = reply.data.toObject();
                    const QString id = json.value(QStringLiteral("account")).toString();
                    // By the time of the reply the chat may have come by the listing or by another
                    // push, so it is looked for again before it is added.
                    TakeListedUpTo(id);
                    if (reply.ok() && !id.isEmpty() && !Find(id))
                        Add(json, true);
                });
        return true;
    }
    conversation->OnPush(kind, update);
    return true;
}

// Shows what was held and leaves the chats in place for reading. The serial stays too, so a
// listing already received is still taken in; TakeListed then sees the lost connection and does
// not report it as synchronized.
void ConversationList::GoOffline()
{
    TakeArrivals();
    m_synchronized = false;
}

void ConversationList::Clear()
{
    TakeArrivals();
    // Replies and slices still on their way must not fill the emptied list again.
    ++m_serial;
    m_conferences.clear();
    m_waitingDrafts.clear();
    m_creating.clear();
    m_listed = QJsonArray();
    m_listedDue.clear();
    // The members are emptied before the first signal, so that receivers find no chats left, while
    // the copy keeps the objects alive until all are announced.
    const auto copy = m_list;
    m_list.clear();
    m_byAccount.clear();
    for (const auto &conversation : copy) {
        // Set before the signal: a removed chat is refused by StoreConversation, so a receiver
        // cannot cause it to be written again.
        conversation->SetRemoved();
        emit m_owner->conversationRemoved(conversation);
    }
    m_synchronized = false;
}

// Queues a snapshot of the chat for the next flush. Without a usable store, or for a removed chat,
// there is nothing to write and done is told true at once, within the call.
void ConversationList::StoreConversation(const ConversationBase &conversation, StoreDone done)
{
    if (!Usable() || conversation.IsRemoved()) {
        if (done)
            done(true);
        return;
    }
    store::StoredConversation stored;
    stored.account = conversation.GetAccount();
    stored.json = conversation.ToJson();
    stored.draft = conversation.DraftJson();
    // Listed by the service before the store was read: a draft kept there is not lost,
    // unless it is one this session wrote itself and has now taken back.
    stored.keepStoredDraft = !m_storedDraftsKnown && stored.draft.isEmpty() &&
        !m_draftsWrittenUnread.contains(stored.account);
    // Notes that this session wrote a draft before the stored ones were read. When the user then
    // clears it, the empty draft must replace the written one, and this note keeps keepStoredDraft
    // false.
    if (!m_storedDraftsKnown && !stored.draft.isEmpty())
        m_draftsWrittenUnread.insert(stored.account);
    stored.data = conversation.GetJsonData();
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).data() == &conversation)
            stored.position = i;
    }
    // One waiting entry per account: ten changes to a chat in one turn of the event loop cost one
    // write, with the last state.
    auto same = std::find_if(m_pendingChats.begin(), m_pendingChats.end(),
        [&](const store::StoredConversation &c) { return c.account == stored.account; });
    if (same != m_pendingChats.end()) {
        // Written one after the other, an earlier state's draft would have stayed.
        if (stored.keepStoredDraft && !same->keepStoredDraft) {
            stored.draft = same->draft;
            stored.keepStoredDraft = false;
        }
        *same = stored;
    } else {
        m_pendingChats.append(stored);
    }
    if (done)
        m_pendingDone.append(std::move(done));
    ScheduleWrites();
}

// Queues messages as they are. Unlike chats, several states of one message are not merged here but
// stay in the order they came.
void ConversationList::StoreMessages(const QList<QJsonObject> &messages, StoreDone done)
{
    if (!Usable() || messages.isEmpty()) {
        if (done)
            done(true);
        return;
    }
    m_pendingMessages.append(messages);
    if (done)
        m_pendingDone.append(std::move(done));
    ScheduleWrites();
}

void ConversationList::ScheduleWrites()
{
    if (m_writesScheduled)
        return;
    m_writesScheduled = true;
    // Runs on a later turn of the event loop, so that all changes of the present turn go into one
    // write.
    QMetaObject::invokeMethod(this, &ConversationList::FlushWrites, Qt::QueuedConnection);
}

void ConversationList::FlushWrites()
{
    // Cleared first, so that changes from here on schedule a flush of their own. After a direct
    // call the scheduled one still comes and mostly finds nothing to do.
    m_writesScheduled = false;
    if (m_pendingMessages.isEmpty() && m_pendingChats.isEmpty())
        return;
    // All three queues are emptied before any callback runs, so a callback that stores something
    // starts a new queue and does not alter this one.
    const QList<store::StoredConversation> chats = std::exchange(m_pendingChats, {});
    const QList<QJsonObject> messages = std::exchange(m_pendingMessages, {});
    const QList<StoreDone> done = std::exchange(m_pendingDone, {});
    if (!Usable()) {
        for (const StoreDone &told : done)
            told(true);
        return;
    }
    // Chats and messages go to the store as one query, the chats first. Its result is therefore
    // shared by all callbacks of the flush, whichever part they waited for.
    QList<db::QueryPtr> parts;
    for (const store::StoredConversation &chat : chats)
        parts.append(store::SaveConversation(chat));
    if (!messages.isEmpty())
        parts.append(store::SaveMessages(messages));
    if (done.isEmpty()) {
        m_core->Storage()->Execute(store::Together(parts));
        return;
    }
    m_core->Storage()->Execute(
        store::Together(parts), this, [this, done](bool ok, const QString &) {
            // A store that could not be opened keeps nothing, and says so once itself.
            const bool stored = ok || !Usable();
            for (const StoreDone &told : done)
                told(stored);
        });
}

// Stops the timer and saves what is held, without signals. Other held pushes are dropped.
void ConversationList::Close()
{
    m_arrivalTimer.stop();
    // Too late to show them: only kept, as they would have been once taken in.
    QList<QJsonObject> arrivals;
    for (const QJsonObject &update : std::exchange(m_arrivals, {})) {
        if (update.value(QStringLiteral("kind")).toString() != QLatin1String("message.new"))
            continue;
        QJsonObject json =
            ConversationBase::FromService(update.value(QStringLiteral("message")).toObject());
        const QString chat = update.value(QStringLiteral("chat")).toString();
        // The same two conditions that matter later: the JSON must make a message and its chat
        // must be known here.
        if (!Message::IsValid(json) || !Find(chat))
            continue;
        // The push names the chat beside the message and not in it, while the stored JSON needs it
        // inside: CatchUp sorts unsent messages by this key.
        json.insert(QStringLiteral("chat"), chat);
        arrivals.append(json);
    }
    StoreMessages(arrivals);
    // Written now, as the scheduled flush would not come any more once the object is destroyed.
    FlushWrites();
}

void ConversationList::UnstoreMessages(const QString &chat, const QStringList &keys)
{
    if (Usable() && !keys.isEmpty()) {
        // A message still in the queue would be written after its removal and so come back.
        FlushWrites();
        m_core->Storage()->Execute(store::RemoveMessages(chat, keys));
    }
}

// Hands stored messages of a chat to the handler. It is called after this method has returned,
// also without a store, and then with an empty array, so callers have one path for both.
void ConversationList::ReadMessages(const QString &chat, qint64 beforeMs, int count,
    QObject *context, std::function<void(const QJsonArray &)> handler)
{
    if (!Usable()) {
        QTimer::singleShot(0, context, [handler]() { handler(QJsonArray()); });
        return;
    }
    FlushWrites();
    m_core->Storage()->Read(
        [chat, beforeMs, count](QSqlDatabase &database) {
            return QVariant(store::LoadMessages(database, chat, beforeMs, count));
        },
        context, [handler](const QVariant &result) { handler(result.toJsonArray()); });
}

void ConversationList::ReadMessagesBySid(const QString &chat, const QStringList &sids,
    QObject *context, std::function<void(const QJsonArray &)> handler)
{
    if (!Usable()) {
        QTimer::singleShot(0, context, [handler]() { handler(QJsonArray()); });
        return;
    }
    FlushWrites();
    m_core->Storage()->Read(
        [chat, sids](QSqlDatabase &database) {
            QJsonArray found;
            // The result follows the order of the ids but leaves out those not found: for three
            // ids with the second missing it has two entries. Match them by id, not by position.
            for (const QString &sid : sids) {
                const QJsonObject message = store::LoadMessage(database, chat, sid);
                if (!message.isEmpty())
                    found.append(message);
            }
            return QVariant(found);
        },
        context, [handler](const QVariant &result) { handler(result.toJsonArray()); });
}

// Removes a chat from the list, the index, the conferences and the store, then announces it. A
// conversation that is not in the list is left alone, so a second call does no harm.
void ConversationList::ForgetConversation(ConversationBase *conversation)
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).data() != conversation)
            continue;
        // Holds the object to the end of the method; the list may have had the last reference, and
        // the argument is a bare pointer.
        const QSharedPointer<Conversation> kept = m_list.takeAt(i);
        // If another chat of the same account is in the list, it takes over the index; otherwise
        // Find would no longer see it.
        if (m_byAccount.value(kept->GetAccount()) == kept) {
            m_byAccount.remove(kept->GetAccount());
            for (const auto &other : std::as_const(m_list)) {
                if (other->GetAccount() == kept->GetAccount()) {
                    m_byAccount.insert(other->GetAccount(), other);
                    break;
                }
            }
        }
        // Before the flush and the signal, so that no later StoreConversation brings the chat back
        // into the store.
        kept->SetRemoved();
        m_conferences.remove(kept->GetAccount());
        if (Usable()) {
            // A queued write of this chat has to go before its removal, not after it.
            FlushWrites();
            m_core->Storage()->Execute(store::RemoveConversation(kept->GetAccount()));
        }
        emit m_owner->conversationRemoved(kept);
        return;
    }
}

QString ConversationList::DownloadFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

// Prefers the profile's own cache folder, and without one falls back to a "kschat" folder in the
// user's general cache. The path is only put together here, not created.
QString ConversationList::AttachmentsFolder() const
{
    const QString base = m_core && !m_core->ProfileCacheFolder().isEmpty()
        ? m_core->ProfileCacheFolder()
        : QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
            QStringLiteral("/kschat");
    return QDir(base).filePath(QStringLiteral("attachments"));
}

} // namespace ks::chat::impl

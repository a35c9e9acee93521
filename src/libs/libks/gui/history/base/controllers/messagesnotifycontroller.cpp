/*
 * Turns last-message updates of the followed conversations into messageNotice signals, with at
 * most one sound request per burst. Conversations come from the watcher or from SetConversations.
 * Each update puts its message into a bounded queue and restarts a timer; when that fires,
 * OnProcessMessages empties the queue and Process filters the messages one by one. The start time
 * keeps old history silent, and the notified ids keep a message from being announced twice in a
 * short time. The derived class decides which chats may notify and which messages the user already
 * sees.
 */
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"

#include <QtCore/QTimer>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/gui/status/statuswidgetmanager.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace ks::gui::history {

// The number stands in when the message has no conversation account. The search for a message's
// chat and the test for the open chat both use this, so they agree on where a message belongs.
QString GetMessageConversationAccount(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return {};
    const QString chat = message->GetConversationAccount();
    return chat.isEmpty() ? message->GetNumber() : chat;
}

IMessagesNotifyController::~IMessagesNotifyController() = default;

BaseMessagesNotifyController::BaseMessagesNotifyController(
    QSharedPointer<BaseConversationsChangesWatcher> watcher, MessagesNotifyEnvironment environment,
    QObject *parent)
    : IMessagesNotifyController(parent)
    , m_watcher(std::move(watcher))
    , m_environment(std::move(environment))
{
    if (m_watcher) {
        auto *source = m_watcher.data();
        connect(source, &BaseConversationsChangesWatcher::conversationsAdded, this,
            &BaseMessagesNotifyController::OnConversationsAdded);
        connect(source, &BaseConversationsChangesWatcher::conversationsRemoved, this,
            &BaseMessagesNotifyController::OnConversationsRemoved);
        connect(source, &BaseConversationsChangesWatcher::conversationsAboutToBeReset, this,
            &BaseMessagesNotifyController::OnConversationsReset);
        connect(source, &BaseConversationsChangesWatcher::conversationsReset, this,
            &BaseMessagesNotifyController::OnConversationsReset);
    }
    // The start time is set before the watcher's conversations are followed, so what they already
    // hold is not new.
    Reset();
    if (m_watcher) {
        for (const auto &conversation : m_watcher->GetConversations())
            Follow(conversation);
    }
    m_processTimer = new QTimer(this);
    m_processTimer->setSingleShot(true);
    m_processTimer->setInterval(kProcessMs);
    connect(
        m_processTimer, &QTimer::timeout, this, &BaseMessagesNotifyController::OnProcessMessages);
    m_forgetTimer = new QTimer(this);
    m_forgetTimer->setSingleShot(true);
    m_forgetTimer->setInterval(kForgetMs);
    // Each notice restarts this timer, so the ids are forgotten a full interval after the last
    // notice, not after the first.
    connect(m_forgetTimer, &QTimer::timeout, this, [this] { m_notifiedIds.clear(); });
}

BaseMessagesNotifyController::~BaseMessagesNotifyController() = default;

void BaseMessagesNotifyController::SetConversation(ks::chat::IConversationPtr conversation)
{
    m_current = std::move(conversation);
}

ks::chat::IConversationPtrList BaseMessagesNotifyController::GetConversations() const
{
    return m_conversations;
}

QDateTime BaseMessagesNotifyController::Now() const
{
    return m_environment.now ? m_environment.now() : QDateTime::currentDateTime();
}

void BaseMessagesNotifyController::Reset()
{
    m_startTime = Now();
}

void BaseMessagesNotifyController::Follow(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return;
    // Unique, so following a conversation again does not deliver its updates twice.
    connect(conversation.data(), &ks::chat::IConversation::lastMessageUpdated, this,
        &BaseMessagesNotifyController::OnLastMessageUpdated, Qt::UniqueConnection);
    m_conversations.append(conversation);
}

void BaseMessagesNotifyController::SetConversations(
    const ks::chat::IConversationPtrList &conversations)
{
    Reset();
    for (const auto &conversation : conversations)
        Follow(conversation);
}

void BaseMessagesNotifyController::OnConversationsAdded(
    const ks::chat::IConversationPtrList &conversations)
{
    for (const auto &conversation : conversations) {
        Follow(conversation);
        // A chat opened by its first message comes with it: no later update announces it.
        // Older messages (a list loaded after sign-in) stop at the start-time rule.
        if (conversation && conversation->GetLastMessage())
            OnLastMessageUpdated(0, conversation->GetLastMessage());
    }
}

// Messages of a removed conversation may still wait in the queue. Process then finds no
// conversation for them and drops them.
void BaseMessagesNotifyController::OnConversationsRemoved(
    const ks::chat::IConversationPtrList &conversations)
{
    for (const auto &conversation : conversations) {
        if (conversation)
            conversation->disconnect(this);
        const qsizetype index = IndexOfConversation(m_conversations, conversation);
        if (index >= 0)
            m_conversations.removeAt(index);
    }
}

// Runs both before and after the watcher's reset. The second call moves the start time past
// everything loaded in between, so a rebuilt list does not set off notices for its old messages.
void BaseMessagesNotifyController::OnConversationsReset()
{
    Reset();
}

void BaseMessagesNotifyController::OnLastMessageUpdated(int, const ks::chat::IMessagePtr &message)
{
    if (!message)
        return;
    // One entry per message, the newest place wins; the oldest go beyond the bound.
    const qint64 same = FindPending(message);
    // With A, B and C waiting under keys 0, 1 and 2, a new update of A removes key 0 and appends
    // key 3, so the order becomes B, C, A.
    if (same >= 0)
        RemovePending(same);
    AppendPending(message);
    while (m_pending.size() > kMaxPending)
        RemovePending(m_pending.firstKey());
    // Restarted by every update, so a burst is handled once, after it has gone quiet.
    m_processTimer->start();
}

namespace {

// The smallest of the key's positions that still names the same message, or best.
qint64 EarliestSame(const QMultiHash<QString, qint64> &hash, const QString &key,
    const std::function<bool(qint64)> &same, qint64 best)
{
    for (auto it = hash.constFind(key); it != hash.cend() && it.key() == key; ++it) {
        // Position first, comparison second: with best at 7, position 9 is skipped unasked and
        // position 4 is compared. A best of -1 means that nothing is found yet.
        if ((best < 0 || it.value() < best) && same(it.value()))
            best = it.value();
    }
    return best;
}

} // namespace

// Finds the lowest key whose entry is the same message, or -1. The indexes only narrow the search,
// because they hold the ids as they were on insertion; IsSameMessage then decides on the current
// ones. The same object matches without that test.
qint64 BaseMessagesNotifyController::FindPending(const ks::chat::IMessagePtr &message) const
{
    // Ids are read again: a waiting message may have got its server id since.
    const auto same = [&](qint64 key) {
        const auto it = m_pending.constFind(key);
        return it != m_pending.cend() && IsSameMessage(it->message, message);
    };
    qint64 best = -1;
    const void *object = message.data();
    for (auto it = m_pendingByObject.constFind(object);
         it != m_pendingByObject.cend() && it.key() == object; ++it) {
        if (best < 0 || it.value() < best)
            best = it.value();
    }
    const QString sid = message->GetSid();
    const QString local = message->GetLocalId();
    // Without a server id, only the local id can match, so every entry with that local id is a
    // candidate.
    if (sid.isEmpty())
        return EarliestSame(m_pendingByLocal, local, same, best);
    best = EarliestSame(m_pendingBySid, sid, same, best);
    // A message may have been queued before it got its server id and come back with one. Such an
    // entry is not in the server id index, so it is looked up by local id among those queued
    // without one.
    return EarliestSame(m_pendingByLocalWithoutSid, local, same, best);
}

void BaseMessagesNotifyController::AppendPending(const ks::chat::IMessagePtr &message)
{
    // Keys only grow and are not reused, so the order of the map is the order of arrival and its
    // first key is the oldest entry.
    const qint64 key = m_pendingNext++;
    // The ids are copied into the entry because RemovePending must find the index rows under the
    // values used here, even if the message's own ids have changed by then.
    Pending entry { message, message->GetSid(), message->GetLocalId() };
    m_pendingByObject.insert(message.data(), key);
    m_pendingByLocal.insert(entry.local, key);
    if (entry.sid.isEmpty())
        m_pendingByLocalWithoutSid.insert(entry.local, key);
    else
        m_pendingBySid.insert(entry.sid, key);
    m_pending.insert(key, std::move(entry));
}

void BaseMessagesNotifyController::RemovePending(qint64 key)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    m_pendingByObject.remove(it->message.data(), key);
    m_pendingByLocal.remove(it->local, key);
    if (it->sid.isEmpty())
        m_pendingByLocalWithoutSid.remove(it->local, key);
    else
        m_pendingBySid.remove(it->sid, key);
    // Erased last: the index rows above are found through the entry's own fields. Every index must
    // lose its row, or a later search would meet a key that is gone.
    m_pending.erase(it);
}

bool BaseMessagesNotifyController::IsNewMessage(const ks::chat::IMessagePtr &message) const
{
    return GetMessageDateTime(message) > m_startTime;
}

// Without a session function the user counts as free, while a missing access function in
// ChatAccessAllowed counts as a refusal and holds back every notice.
bool BaseMessagesNotifyController::IsOccupied() const
{
    return m_environment.session && status::IsOccupied(m_environment.session());
}

bool BaseMessagesNotifyController::ChatAccessAllowed() const
{
    return m_environment.chatAccessAllowed && m_environment.chatAccessAllowed();
}

void BaseMessagesNotifyController::OnProcessMessages()
{
    // The timer is not started again here. The queue waits for the next update, and kMaxPending
    // bounds its growth meanwhile.
    if (IsOccupied() || !ChatAccessAllowed())
        return; // kept for the next burst
    // A chat that a message of this burst opened is announced with the watcher's next flush:
    // wait for it once, so that the burst keeps one sound.
    if (m_watcher && m_watcher->HasPendingAdditions() && !m_waitedForWatcher) {
        // The flag limits this to one extra interval. On the second pass the queue is processed
        // even if the watcher still has additions pending.
        m_waitedForWatcher = true;
        m_processTimer->start();
        return;
    }
    m_waitedForWatcher = false;
    const ks::chat::ISessionPtr session =
        m_environment.session ? m_environment.session() : ks::chat::ISessionPtr();
    const QString account = GetCurrentAccount(session);
    bool soundPlayed = false;
    // The queue is taken out whole and the indexes cleared before any signal goes out, so a slot
    // that causes a new update fills a fresh queue and does not disturb this loop.
    const QMap<qint64, Pending> pending = std::exchange(m_pending, {});
    m_pendingByObject.clear();
    m_pendingBySid.clear();
    m_pendingByLocal.clear();
    m_pendingByLocalWithoutSid.clear();
    for (const Pending &entry : pending)
        Process(entry.message, account, soundPlayed);
}

void BaseMessagesNotifyController::Process(
    const ks::chat::IMessagePtr &message, const QString &account, bool &soundPlayed)
{
    const QString chat = GetMessageConversationAccount(message);
    ks::chat::IConversationPtr conversation;
    for (const auto &candidate : std::as_const(m_conversations)) {
        if (candidate && candidate->GetAccount() == chat) {
            conversation = candidate;
            break;
        }
    }
    if (!conversation)
        return;

    const bool incoming = IsIncoming(message);
    // A mention of the user or a reply to them gets through in a group whose ordinary notices are
    // off, unless the group is fully muted. It lifts only that one test: a visible, old or already
    // read message still stays silent.
    const bool mentionOverride = IsGroup(conversation) && incoming && !IsFullyMuted(conversation) &&
        (MentionsCurrentUser(message, account) || IsReplyToCurrentUser(message, account));
    if (!(IsConversationNotifiable(conversation) || mentionOverride) || !incoming ||
        IsMessageVisible(message) || !IsNewMessage(message))
        return;

    const QString sid = GetSid(message);
    const QString lastRead = GetLastReadSid(conversation, account);
    // Ids are numbers of any length: "10" comes after "9".
    if (!lastRead.isEmpty() && CompareServerIds(lastRead, sid) >= 0)
        return;
    // The timer may fire late on a busy loop: the clock decides whether 120 s have passed.
    const QDateTime now = Now();
    if (m_lastNotice.isValid() && m_lastNotice.msecsTo(now) >= kForgetMs)
        m_notifiedIds.clear();
    if (m_notifiedIds.contains(sid))
        return;

    m_notifiedIds.insert(sid, true);
    m_lastNotice = now;
    m_forgetTimer->start();
    // A chat event gives a notice without sound and leaves the burst's sound to a later message.
    // The flag is set even if PlaySound then declines, so the settings are asked once per burst.
    if (!soundPlayed && !IsChatEvent(message)) {
        soundPlayed = true;
        PlaySound();
    }
    const ks::chat::ISessionPtr session =
        m_environment.session ? m_environment.session() : ks::chat::ISessionPtr();
    emit messageNotice(conversation, message, GetAccountName(session, message->GetSenderAccount()));
}

bool BaseMessagesNotifyController::IsInOpenConversation(const ks::chat::IMessagePtr &message) const
{
    // Without a chat page on screen nothing counts as open, even if a current conversation is set.
    if (!m_environment.chatPageShown || !m_environment.chatPageShown())
        return false;
    return m_current && m_current->GetAccount() == GetMessageConversationAccount(message);
}

// Only asks for the sound, through a signal. Missing settings mean silence, and so does a call in
// progress; without a callActive function no call is assumed.
void BaseMessagesNotifyController::PlaySound()
{
    ProfileSettings *settings =
        m_environment.profileSettings ? m_environment.profileSettings() : nullptr;
    if (!settings || !settings->sound() || !settings->sound()->notifyIncomingMessage())
        return;
    if (m_environment.callActive && m_environment.callActive())
        return;
    emit soundRequested();
}

// The chat's own mute is tested first, then the setting for its kind, with SMS chats under the
// private one. Without settings the answer is no, though a mention in a group can still get past
// it in Process.
bool HistoryMessagesNotifyController::IsConversationNotifiable(
    const ks::chat::IConversationPtr &conversation) const
{
    if (!conversation || IsMuted(conversation))
        return false;
    ProfileSettings *settings =
        Environment().profileSettings ? Environment().profileSettings() : nullptr;
    const ChatSettings *chat = settings ? settings->chat() : nullptr;
    if (!chat)
        return false;
    if ((IsPrivate(conversation) || IsSmsConversation(conversation)) && chat->privateNotice())
        return true;
    if (IsGroup(conversation) && chat->groupNotice())
        return true;
    return IsChannel(conversation) && chat->channelNotice();
}

bool HistoryMessagesNotifyController::IsMessageVisible(const ks::chat::IMessagePtr &message) const
{
    return IsInOpenConversation(message);
}

} // namespace ks::gui::history

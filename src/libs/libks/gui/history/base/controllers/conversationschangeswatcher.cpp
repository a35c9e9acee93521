/*
 * Keeps a mirror of a chat session's conversations and reports its changes to listeners in batches
 * instead of one by one. Session and conversation signals only queue work in three pending lists
 * (added, removed, updated) and restart a single-shot timer; Sync then applies the queues to the
 * mirror and emits the matching signals. Accepts decides which conversations enter, and
 * conversations are told apart by account. A change of session, date or time zone goes through a
 * reset, which queues the whole old list as removed and the new one as added.
 */
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"

#include <QtCore/QTimer>

#include <utility>

#include "common/logger/logger.h"
#include "common/tools/datewatcher.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

KS_LOG_CATEGORY("libks.history");

namespace ks::gui::history {

// A null conversation has no account and so never enters ids; only a scan of the list can find it.
bool BaseConversationsChangesWatcher::Pending::Contains(
    const ks::chat::IConversationPtr &conversation) const
{
    if (!conversation)
        return list.contains(conversation);
    return ids.contains(conversation->GetAccount());
}

void BaseConversationsChangesWatcher::Pending::Append(
    const ks::chat::IConversationPtr &conversation)
{
    list.append(conversation);
    if (conversation)
        ids.insert(conversation->GetAccount());
}

void BaseConversationsChangesWatcher::Pending::Remove(
    const ks::chat::IConversationPtr &conversation)
{
    if (!Contains(conversation))
        return;
    const qsizetype index = IndexOfConversation(list, conversation);
    if (index >= 0)
        list.removeAt(index);
    // The list may hold an account more than once, so the id goes only when no entry for it is
    // left.
    if (conversation && IndexOfConversation(list, conversation) < 0)
        ids.remove(conversation->GetAccount());
}

ks::chat::IConversationPtrList BaseConversationsChangesWatcher::Pending::Take(qsizetype count)
{
    if (count >= list.size()) {
        ids.clear();
        return std::exchange(list, {});
    }
    ks::chat::IConversationPtrList batch = list.first(count);
    list.remove(0, count);
    // Rebuilt from what remains rather than reduced by the batch, because an account in the batch
    // may occur again later in the list. With A, B, A pending and a count of 2, the batch is A, B
    // and ids must still hold A.
    ids.clear();
    for (const auto &conversation : std::as_const(list)) {
        if (conversation)
            ids.insert(conversation->GetAccount());
    }
    return batch;
}

BaseConversationsChangesWatcher::BaseConversationsChangesWatcher(
    QSharedPointer<tools::DateWatcher> dates)
    : m_dates(std::move(dates))
{
    if (m_dates) {
        connect(m_dates.data(), &tools::DateWatcher::currentDateChanged, this,
            &BaseConversationsChangesWatcher::ResetConversations);
        connect(m_dates.data(), &tools::DateWatcher::currentTimeZoneChanged, this,
            &BaseConversationsChangesWatcher::ResetConversations);
    }
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kFlushMs);
    connect(m_timer, &QTimer::timeout, this, &BaseConversationsChangesWatcher::Sync);
}

BaseConversationsChangesWatcher::~BaseConversationsChangesWatcher() = default;

// Returns false and changes nothing when the session is already the current one. A null session is
// valid and empties the mirror at the next flush. The new session must be stored before the reset,
// which reads its conversations from m_session.
bool BaseConversationsChangesWatcher::SetSession(const ks::chat::ISessionPtr &session)
{
    if (session == m_session)
        return false;
    if (m_session)
        m_session->disconnect(this);
    if (session) {
        connect(session.data(), &ks::chat::ISession::conversationCreated, this,
            &BaseConversationsChangesWatcher::OnConversationAdded);
        connect(session.data(), &ks::chat::ISession::conversationRemoved, this,
            &BaseConversationsChangesWatcher::OnConversationRemoved);
    }
    m_session = session;
    ResetConversations();
    return true;
}

ks::chat::ISessionPtr BaseConversationsChangesWatcher::GetSession() const
{
    return m_session;
}

// Holds only what Sync has applied; queued additions and removals do not show here yet.
ks::chat::IConversationPtrList BaseConversationsChangesWatcher::GetConversations() const
{
    return m_conversations;
}

// Refuses everything, so a watcher follows nothing until a derived class overrides this.
bool BaseConversationsChangesWatcher::Accepts(const ks::chat::IConversationPtr &) const
{
    return false;
}

QString BaseConversationsChangesWatcher::ConversationsToString(
    const ks::chat::IConversationPtrList &list) const
{
    QString text;
    for (const auto &conversation : list)
        text += GetConversationAccount(conversation) + QStringLiteral(", ");
    return text;
}

bool BaseConversationsChangesWatcher::InMirror(const ks::chat::IConversationPtr &conversation) const
{
    return conversation && m_mirror.contains(conversation->GetAccount());
}

void BaseConversationsChangesWatcher::Connect(const ks::chat::IConversationPtr &conversation)
{
    auto *object = conversation.data();
    if (!object)
        return;
    // Connected once: a second report of the same object must not double the updates. A
    // connection that went with an earlier object at the same address does not count.
    QList<QMetaObject::Connection> &connections = m_following[object];
    if (!connections.isEmpty() && connections.constFirst())
        return;
    // Each connection names its conversation: sender() walks every connection made to this
    // object, thousands of them, on every change.
    const auto updated = [this, object] { OnConversationUpdated(object); };
    connections = { connect(object, &ks::chat::IConversation::lastMessageUpdated, this, updated),
        connect(object, &ks::chat::IConversation::unreadCountChanged, this, updated),
        connect(object, &ks::chat::IConversation::afterResetHistory, this, updated) };
}

// Taking the entry out lets a later Connect follow the same object again, as happens when a reset
// removes and re-adds it. Null is harmless, since Connect never stores an entry for it.
void BaseConversationsChangesWatcher::Disconnect(const ks::chat::IConversationPtr &conversation)
{
    for (const QMetaObject::Connection &connection : m_following.take(conversation.data()))
        disconnect(connection);
}

void BaseConversationsChangesWatcher::OnConversationAdded(
    const ks::chat::IConversationPtr &conversation)
{
    if (!Accepts(conversation))
        return;
    Connect(conversation);
    if (!conversation) {
        if (!m_added.Contains(conversation)) {
            m_added.Append(conversation);
            m_updated.Remove(conversation);
        }
    } else {
        // The identifier is read once: a reset adds thousands.
        const QString account = conversation->GetAccount();
        if (!m_added.ids.contains(account)) {
            m_added.list.append(conversation);
            // Fills list and ids by hand, as Append would, to avoid reading the account again; the
            // two must stay in step.
            m_added.ids.insert(account);
            if (m_updated.ids.contains(account))
                m_updated.Remove(conversation);
        }
    }
    RestartUpdatingTimer();
}

void BaseConversationsChangesWatcher::OnConversationRemoved(
    const ks::chat::IConversationPtr &conversation)
{
    // An addition still in the queue has not been announced, so it is cancelled instead of being
    // reported as removed. A removal queued earlier for the same account stays, so after a reset
    // the net result is still a removal.
    if (m_added.Contains(conversation)) {
        m_added.Remove(conversation);
    } else {
        Disconnect(conversation);
        m_removed.Append(conversation);
        m_updated.Remove(conversation);
    }
    RestartUpdatingTimer();
}

void BaseConversationsChangesWatcher::OnConversationChanged(
    const ks::chat::IConversationPtr &conversation)
{
    // A conversation can stop qualifying while it is followed; it then leaves the mirror as if the
    // session had removed it.
    if (!Accepts(conversation)) {
        OnConversationRemoved(conversation);
        return;
    }
    // Updates are queued only for conversations listeners already know and that have no other
    // change pending, and once per account however many signals arrive.
    if (conversation && InMirror(conversation) && !m_added.Contains(conversation) &&
        !m_removed.Contains(conversation) && !m_updated.Contains(conversation))
        m_updated.Append(conversation);
    RestartUpdatingTimer();
}

void BaseConversationsChangesWatcher::OnConversationUpdated(ks::chat::IConversation *conversation)
{
    if (!conversation) {
        RestartUpdatingTimer();
        return;
    }
    // The signal gives a raw pointer, while the queues hold shared ones, so the mirror supplies
    // the shared pointer by account.
    const auto found = m_mirror.constFind(conversation->GetAccount());
    if (found != m_mirror.constEnd())
        OnConversationChanged(found.value());
    RestartUpdatingTimer();
}

void BaseConversationsChangesWatcher::StopUpdatingTimer()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
}

// Each change starts the wait anew, so a flush comes kFlushMs after the last change of a burst.
void BaseConversationsChangesWatcher::RestartUpdatingTimer()
{
    if (m_resetting)
        return;
    StopUpdatingTimer();
    if (m_timer)
        m_timer->start();
}

void BaseConversationsChangesWatcher::Sync()
{
    StopUpdatingTimer();
    LOG_DEBUG() << "Sync changes in conversation list: \nremoved = '" << m_removed.list.size()
                << "', \nadded = '" << m_added.list.size() << "', \nupdated = '"
                << m_updated.list.size() << "' ";

    // Removals go first. After a reset the same account may be both removed and added; adding
    // first would find it in the mirror, skip it, and the removal would then drop it.
    if (!m_removed.list.isEmpty()) {
        const QSet<QString> &gone = m_removed.ids;
        const bool nullGone = m_removed.list.contains(ks::chat::IConversationPtr());
        ks::chat::IConversationPtrList kept;
        kept.reserve(m_conversations.size());
        for (const auto &conversation : std::as_const(m_conversations)) {
            const bool removed =
                conversation ? gone.contains(conversation->GetAccount()) : nullGone;
            if (removed) {
                if (conversation)
                    m_mirror.remove(conversation->GetAccount());
            } else {
                kept.append(conversation);
            }
        }
        m_conversations = std::move(kept);
        emit conversationsRemoved(m_removed.list);
    }

    // The first flush after a reset takes all additions at once; otherwise at most kBatchSize.
    // With kBatchSize + 1 waiting, the last one comes with the next timer run, started below.
    const qsizetype addCount = m_resetFlush ? m_added.list.size() : kBatchSize;
    m_resetFlush = false;
    const ks::chat::IConversationPtrList added = m_added.Take(addCount);
    if (!added.isEmpty()) {
        m_conversations.reserve(m_conversations.size() + added.size());
        m_mirror.reserve(m_mirror.size() + added.size());
        for (const auto &conversation : added) {
            if (!conversation)
                continue;
            const QString account = conversation->GetAccount();
            if (!m_mirror.contains(account)) {
                m_conversations.append(conversation);
                m_mirror.insert(account, conversation);
            }
        }
        // Emitted after the mirror is updated, so a listener calling GetConversations sees the new
        // entries.
        emit conversationsAdded(added);
    }

    const ks::chat::IConversationPtrList updated = m_updated.Take(kBatchSize);
    if (!updated.isEmpty())
        emit conversationsUpdated(updated);

    m_removed.list.clear();
    m_removed.ids.clear();
    if (!m_added.list.isEmpty() || !m_updated.list.isEmpty())
        RestartUpdatingTimer();
}

void BaseConversationsChangesWatcher::ResetConversations()
{
    emit conversationsAboutToBeReset();
    SetConversations(m_session ? m_session->GetConversations() : ks::chat::IConversationPtrList());
    emit conversationsReset();
}

void BaseConversationsChangesWatcher::SetConversations(const ks::chat::IConversationPtrList &list)
{
    // Applies pending changes first, so that the loop below queues removals for the up-to-date
    // list.
    Sync();
    // Keeps the thousands of calls below from restarting the timer each time; it is started once
    // at the end.
    m_resetting = true;
    for (const auto &conversation : std::as_const(m_conversations))
        OnConversationRemoved(conversation);
    for (const auto &conversation : list)
        OnConversationAdded(conversation);
    m_resetting = false;
    // Set only after the Sync above, which clears the flag.
    m_resetFlush = true;
    RestartUpdatingTimer();
}

// Admits a conversation that passes at least one of the three checks; the base class uses the
// answer both on adding and on every later change.
bool ConversationsChangesWatcher::Accepts(const ks::chat::IConversationPtr &conversation) const
{
    return IsSmsConversation(conversation) || IsMultiUser(conversation) || IsPrivate(conversation);
}

} // namespace ks::gui::history

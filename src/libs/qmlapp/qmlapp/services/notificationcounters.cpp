/*
 * Computes badge texts from unread messages and missed calls. The conversation counters subscribe
 * to the list source and to each conversation in it, and forward changes as counterChanged without
 * caching a number. A reader of the property then calls GetCounter(), which sums the source's
 * current list again. The call history counter does the same with a replaceable recent calls
 * object.
 */
#include "qmlapp/services/notificationcounters.h"

#include "kschat/iconversation.h"
#include "kschat/irecentcalls.h"
#include "kschat/isession.h"

namespace ks {

// Zero and negative counts give an empty text: -1 gives "", 9 gives "9" and 10 gives "!".
QString NotificationBadgeText(qint64 count)
{
    if (count < 1)
        return {};
    return count < 10 ? QString::number(count) : QStringLiteral("!");
}

// Null entries are skipped and a negative count is taken as 0, so counts of 3, -1 and 4 add up to
// 7.
qint64 CountUnread(const ks::chat::IConversationPtrList &conversations)
{
    qint64 unread = 0;
    for (const auto &conversation : conversations) {
        if (conversation)
            unread += qMax(0, conversation->GetUnreadCount());
    }
    return unread;
}

ConversationListSource::~ConversationListSource() = default;

BaseNotificationCounter::BaseNotificationCounter(ConversationListSource *source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    if (!m_source)
        return;
    connect(m_source, &ConversationListSource::conversationsAdded, this,
        &BaseNotificationCounter::OnAdded);
    connect(m_source, &ConversationListSource::conversationsRemoved, this,
        &BaseNotificationCounter::OnRemoved);
    // Conversations already in the source were announced before this counter existed, so they are
    // subscribed here by hand.
    OnAdded(m_source->GetConversations());
}

QString BaseNotificationCounter::GetCounter() const
{
    return NotificationBadgeText(
        CountUnread(m_source ? m_source->GetConversations() : ks::chat::IConversationPtrList()));
}

void BaseNotificationCounter::OnAdded(const ks::chat::IConversationPtrList &conversations)
{
    for (const auto &conversation : conversations) {
        if (!conversation)
            continue;
        // A conversation announced twice is still connected once; otherwise each change would be
        // signalled twice.
        connect(conversation.data(), &ks::chat::IConversation::unreadCountChanged, this,
            &BaseNotificationCounter::counterChanged, Qt::UniqueConnection);
        connect(conversation.data(), &ks::chat::IConversation::lastMessageUpdated, this,
            &BaseNotificationCounter::counterChanged, Qt::UniqueConnection);
    }
    emit counterChanged();
}

void BaseNotificationCounter::OnRemoved(const ks::chat::IConversationPtrList &conversations)
{
    for (const auto &conversation : conversations) {
        // Drops both connections made in OnAdded(), so a removed conversation that lives on no
        // longer triggers the badge.
        if (conversation)
            disconnect(conversation.data(), nullptr, this, nullptr);
    }
    emit counterChanged();
}

MccNotificationCounter::MccNotificationCounter(ConversationListSource *source, QObject *parent)
    : BaseNotificationCounter(source, parent)
{
    if (source) {
        // Visibility depends on whether the list is empty, so list changes must announce it in
        // addition to the base class's counterChanged.
        connect(source, &ConversationListSource::conversationsAdded, this,
            &MccNotificationCounter::visibleChanged);
        connect(source, &ConversationListSource::conversationsRemoved, this,
            &MccNotificationCounter::visibleChanged);
    }
}

bool MccNotificationCounter::IsVisible() const
{
    const auto *source = GetSource();
    const auto session = source ? source->GetSession() : ks::chat::ISessionPtr();
    // A null source leaves session null, and the && chain stops before source is dereferenced.
    return session && session->IsTreatmentSessionStarted() && !source->GetConversations().isEmpty();
}

void MccNotificationCounter::OnSessionChanged()
{
    emit visibleChanged();
}

QString CallLogNotificationCounter::GetCounter() const
{
    return m_recentCalls ? NotificationBadgeText(m_recentCalls->GetMissedCount()) : QString();
}

void CallLogNotificationCounter::SetRecentCalls(const ks::chat::IRecentCallsPtr &recentCalls)
{
    // Without this, the previous object would go on announcing changes for a count that is no
    // longer read.
    if (m_recentCalls)
        disconnect(m_recentCalls.data(), nullptr, this, nullptr);
    m_recentCalls = recentCalls;
    if (m_recentCalls)
        connect(m_recentCalls.data(), &ks::chat::IRecentCalls::missedCountChanged, this,
            &CallLogNotificationCounter::counterChanged);
    emit counterChanged();
}

} // namespace ks

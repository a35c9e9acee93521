/*
 * Counts what waits for the user and hands it on as a number or as a badge in the tray icon.
 * Changes in the session, its conversations and the missed calls all restart one single-shot
 * timer, whose timeout calls the virtual UpdateCounter; the base version only stops the timer,
 * while the two subclasses count with CountTotal and pass the result on. Verdicts on muted
 * conversations are cached between counts and dropped when a change could alter them. SetSession
 * swaps the conversations and missed calls together and then counts at once.
 */
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"

#include <QtCore/QTimer>

#include "kschat/iconversation.h"
#include "kschat/irecentcalls.h"
#include "kschat/isession.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/gui/history/utils/calltexts.h"
#include "libks/gui/trayicon.h"

namespace ks::gui::history {

IMessagesCounterController::~IMessagesCounterController() = default;

BaseTotalMessagesCounterController::BaseTotalMessagesCounterController(
    std::function<bool()> chatAccessAllowed, QObject *parent)
    : ITotalMessagesCounterController(parent)
    , m_chatAccessAllowed(std::move(chatAccessAllowed))
{
    m_updateTimer = new QTimer(this);
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(kRecountMs);
    // UpdateCounter is virtual, so the timeout runs the subclass's override although the
    // connection names the base method.
    connect(
        m_updateTimer, &QTimer::timeout, this, &BaseTotalMessagesCounterController::UpdateCounter);
}

BaseTotalMessagesCounterController::~BaseTotalMessagesCounterController() = default;

QSystemTrayIcon *BaseTotalMessagesCounterController::GetTrayIcon() const
{
    return nullptr;
}

void BaseTotalMessagesCounterController::SetSession(const ks::chat::ISessionPtr &session)
{
    // Setting the same session again would otherwise connect its signals a second time, and one
    // new conversation would be added twice.
    if (m_session)
        m_session->disconnect(this);
    if (session) {
        connect(session.data(), &ks::chat::ISession::conversationCreated, this,
            &BaseTotalMessagesCounterController::OnConversationAdded);
        connect(session.data(), &ks::chat::ISession::conversationRemoved, this,
            &BaseTotalMessagesCounterController::OnConversationRemoved);
        SetConversations(session->GetConversations());
    } else {
        // Signed out: the old session's conversations count no more.
        SetConversations({});
    }
    m_session = session;
    m_mutedGroupVerdicts.clear();
    SetRecentCalls(session ? session->GetRecentCalls() : ks::chat::IRecentCallsPtr());
    // The swap above may have started the timer. Counting now shows the new session's total
    // without the 300 ms wait, and UpdateCounter stops that timer.
    UpdateCounter();
}

ks::chat::IConversationPtrList BaseTotalMessagesCounterController::GetConversations() const
{
    return m_conversations;
}

void BaseTotalMessagesCounterController::SetConversations(
    const ks::chat::IConversationPtrList &list)
{
    // Iterates over a copy, because OnConversationRemoved takes entries out of m_conversations
    // during the loop. Going through the two handlers keeps the connections, m_followed and the
    // verdicts in step with the list.
    const ks::chat::IConversationPtrList old = m_conversations;
    for (const auto &conversation : old)
        OnConversationRemoved(conversation);
    for (const auto &conversation : list)
        OnConversationAdded(conversation);
}

ks::chat::IRecentCallsPtr BaseTotalMessagesCounterController::GetRecentCalls() const
{
    return m_recentCalls;
}

void BaseTotalMessagesCounterController::SetRecentCalls(
    const ks::chat::IRecentCallsPtr &recentCalls)
{
    // The same object keeps its one connection. Nothing is recounted here, so a caller that needs
    // the new missed count at once must ask for it, as SetSession does.
    if (recentCalls == m_recentCalls)
        return;
    if (m_recentCalls)
        m_recentCalls->disconnect(this);
    m_recentCalls = recentCalls;
    if (m_recentCalls)
        connect(m_recentCalls.data(), &ks::chat::IRecentCalls::missedCountChanged, this,
            &BaseTotalMessagesCounterController::RestartUpdatingTimer);
}

void BaseTotalMessagesCounterController::OnConversationAdded(
    const ks::chat::IConversationPtr &conversation)
{
    if (conversation) {
        auto *object = conversation.data();
        // Each connection names its conversation: sender() walks every connection made to
        // this object, thousands of them, on every change.
        if (!m_followed.contains(object)) {
            m_followed.insert(object);
            // The bare pointer serves just as a key into the verdict cache. The connections below
            // use this object as their context, so disconnect(this) on removal drops the lambdas
            // too.
            const auto changed = [this, object] { OnConversationChanged(object); };
            connect(object, &ks::chat::IConversation::changed, this, changed);
            connect(object, &ks::chat::IConversation::unreadCountChanged, this, changed);
            connect(object, &ks::chat::IConversation::lastMessageUpdated, this, changed);
            // What a muted group's verdict looked at: its loaded messages.
            connect(object, &ks::chat::IConversation::afterInsertMessage, this, changed);
            connect(object, &ks::chat::IConversation::messageUpdated, this, changed);
            connect(object, &ks::chat::IConversation::afterRemoveMessage, this, changed);
            connect(object, &ks::chat::IConversation::afterResetHistory, this, changed);
        }
        m_mutedGroupVerdicts.remove(object);
        m_conversations.append(conversation);
    }
    RestartUpdatingTimer();
}

void BaseTotalMessagesCounterController::OnConversationRemoved(
    const ks::chat::IConversationPtr &conversation)
{
    const qsizetype index = IndexOfConversation(m_conversations, conversation);
    if (index >= 0) {
        // The stored entry, not the argument, is cleaned up, so the connections are cut on the
        // object they were made on. The local pointer keeps that object alive until this is done.
        const ks::chat::IConversationPtr followed = m_conversations.takeAt(index);
        // Another entry may be the same object: keep its connections then.
        if (followed && !m_conversations.contains(followed)) {
            followed->disconnect(this);
            m_followed.remove(followed.data());
            m_mutedGroupVerdicts.remove(followed.data());
        }
    }
    RestartUpdatingTimer();
}

void BaseTotalMessagesCounterController::StopUpdatingTimer()
{
    if (m_updateTimer && m_updateTimer->isActive())
        m_updateTimer->stop();
}

// Each change pushes the recount back: with changes at 0, 200 and 400 ms there is a single
// recount, at 700 ms.
void BaseTotalMessagesCounterController::RestartUpdatingTimer()
{
    StopUpdatingTimer();
    if (m_updateTimer)
        m_updateTimer->start();
}

void BaseTotalMessagesCounterController::OnConversationChanged(const QObject *conversation)
{
    m_mutedGroupVerdicts.remove(conversation);
    RestartUpdatingTimer();
}

void BaseTotalMessagesCounterController::UpdateCounter()
{
    StopUpdatingTimer();
}

// Counts conversations, not messages. An unmuted one with 5 unread messages adds 1, a muted one
// with 3 adds 1 only if its verdict is true, and one with none is skipped. Verdicts hold for one
// account, so another account empties the cache first.
int BaseTotalMessagesCounterController::CountUnread(const QString &account) const
{
    if (account != m_verdictsAccount) {
        m_mutedGroupVerdicts.clear();
        m_verdictsAccount = account;
    }
    int count = 0;
    for (const ks::chat::IConversationPtr &conversation : m_conversations) {
        if (!conversation || conversation->GetUnreadCount() <= 0)
            continue;
        if (!conversation->IsMuted()) {
            ++count;
            continue;
        }
        // IsConversationUnread runs only on a cache miss; later counts reuse its answer until
        // OnConversationChanged or a removal drops it.
        auto verdict = m_mutedGroupVerdicts.constFind(conversation.data());
        if (verdict == m_mutedGroupVerdicts.cend())
            verdict = m_mutedGroupVerdicts.insert(
                conversation.data(), IsConversationUnread(conversation, account));
        count += *verdict ? 1 : 0;
    }
    return count;
}

// Two missed calls and three unread conversations give 5; without chat access the result is 2 and
// the conversations are not looked at.
int BaseTotalMessagesCounterController::CountTotal() const
{
    const int missed = m_recentCalls ? int(m_recentCalls->GetMissedCount()) : 0;
    if (!m_chatAccessAllowed || !m_chatAccessAllowed())
        return missed;
    return missed + CountUnread(GetCurrentAccount(m_session));
}

void ApplicationIconController::OnUserChanged()
{
    // Counts without waiting for the timer, since the current account feeds into the verdicts on
    // muted conversations.
    UpdateCounter();
}

void ApplicationIconController::UpdateCounter()
{
    // The base call comes first to cancel a pending recount that this one makes needless. The
    // total is emitted after every recount, even when it has not changed.
    BaseTotalMessagesCounterController::UpdateCounter();
    emit totalChanged(CountTotal());
}

TrayIconController::TrayIconController(QSharedPointer<ks::gui::TrayIcon> trayIcon,
    std::function<bool()> chatAccessAllowed, QObject *parent)
    : BaseTotalMessagesCounterController(std::move(chatAccessAllowed), parent)
    , m_trayIcon(std::move(trayIcon))
{
}

TrayIconController::~TrayIconController() = default;

QSystemTrayIcon *TrayIconController::GetTrayIcon() const
{
    return m_trayIcon.data();
}

void TrayIconController::OnUserChanged()
{
    UpdateCounter();
}

void TrayIconController::OnAllowUpdateChanged(bool changed)
{
    if (m_trayIcon)
        m_trayIcon->SetUpdateVisibility(changed);
}

void TrayIconController::Follow(ApplicationIconController *counter)
{
    if (!counter)
        return;
    // A repeated call with the same counter adds no second connection.
    connect(counter, &ApplicationIconController::totalChanged, this, &TrayIconController::ShowTotal,
        Qt::UniqueConnection);
    // The counter announces a total only at its next recount, so the present one is fetched here
    // to fill the icon right away.
    ShowTotal(counter->CountTotal());
}

void TrayIconController::UpdateCounter()
{
    BaseTotalMessagesCounterController::UpdateCounter();
    ShowTotal(CountTotal());
}

void TrayIconController::ShowTotal(int total)
{
    if (!m_trayIcon)
        return;
    // The full qualification is needed because the member GetBadgeText() hides the free function
    // of that name.
    const QString badge = ks::gui::history::GetBadgeText(total);
    // Totals 12 and 15 both give "!", so the second draws nothing. m_iconDrawn lets the first call
    // through even when its badge equals the initially empty m_badge.
    if (m_iconDrawn && badge == m_badge)
        return;
    m_badge = badge;
    m_iconDrawn = true;
    m_trayIcon->setIcon(CreateTrayNoticeIcon(m_badge));
}

} // namespace ks::gui::history

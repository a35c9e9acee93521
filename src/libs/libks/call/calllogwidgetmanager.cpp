/*
 * Creates the watcher, the searcher and the seen counter on demand and connects them to the chat
 * session's data while a login lasts. Login signals drive it: the first sign-in signal runs Init,
 * sign-out runs Clear, and m_initialised keeps a further sign-in signal from repeating the setup.
 * The helpers outlive a login and are only given new or null sources, so pointers handed out
 * earlier stay valid. The session is fetched through m_sources at each use and not cached.
 */
#include "libks/call/calllogwidgetmanager.h"

#include "kschat/irecentcalls.h"
#include "kschat/isession.h"
#include "kschat/payloads.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/call/calllogseencountupdater.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/callmessages.h"
#include "libks/call/callssearcher.h"
#include "libks/login/login.h"
#include "phone/call/icall.h"

namespace ks::gui::calllog {

namespace {

/// The calls of the history that belong to the call's group (one call seen through several
/// legs); empty for a call without a group.
ks::chat::IMessagePtrList GroupedCalls(
    const ks::chat::IMessagePtr &call, const ks::chat::IMessagePtrList &history)
{
    const auto payload = ks::gui::history::GetCallPayload(call);
    // Group 0 means no group, and a missing call payload is treated alike; RemoveCall then removes
    // the call alone.
    const int group = payload ? payload->GetGroupKey() : 0;
    ks::chat::IMessagePtrList grouped;
    if (group == 0)
        return grouped;
    for (const auto &entry : history) {
        const auto other = ks::gui::history::GetCallPayload(entry);
        if (other && other->GetGroupKey() == group)
            grouped.append(entry);
    }
    return grouped;
}

} // namespace

QSharedPointer<ks::phone::ICall> GetPhoneCall(
    quint32 contextId, const QList<QSharedPointer<ks::phone::ICall>> &phoneCalls)
{
    for (const auto &call : phoneCalls) {
        bool ok = false;
        // The flag rejects an id that is not a number, which would otherwise read as 0 and match a
        // contextId of 0. The comparison is made in 64 bits, so 4294967297 does not pass for 1.
        if (call && call->GetContextID().toULongLong(&ok) == contextId && ok)
            return call;
    }
    return {};
}

std::unique_ptr<CallLogWidgetManager> CallLogWidgetManager::CreateInstance(CallLogSources sources)
{
    return std::make_unique<CallLogWidgetManager>(std::move(sources));
}

CallLogWidgetManager::CallLogWidgetManager(CallLogSources sources)
    : m_sources(std::move(sources))
{
}

CallLogWidgetManager::~CallLogWidgetManager() = default;

void CallLogWidgetManager::ConnectLogin(const ks::login::Login *login)
{
    if (!login)
        return;
    using ks::login::Login;
    connect(login, &Login::authorized, this, &CallLogWidgetManager::OnAuthorized);
    connect(login, &Login::registered, this, &CallLogWidgetManager::OnRegistered);
    connect(login, &Login::unregistering, this, &CallLogWidgetManager::OnUnregistered);
    connect(login, &Login::unregistered, this, &CallLogWidgetManager::OnUnregistered);
}

QSharedPointer<CallLogWatcher> CallLogWidgetManager::GetCallLogWatcher()
{
    // Made before there is a session, the watcher starts with a null history and gets the real one
    // from Init.
    if (!m_watcher)
        m_watcher = QSharedPointer<CallLogWatcher>::create(GetRecentCalls());
    return m_watcher;
}

QSharedPointer<CallsSearcher> CallLogWidgetManager::GetCallsSearcher()
{
    if (!m_searcher)
        m_searcher = QSharedPointer<CallsSearcher>::create();
    return m_searcher;
}

QSharedPointer<CallLogSeenCountUpdater> CallLogWidgetManager::GetSeenCountUpdater()
{
    if (!m_seenCounter) {
        m_seenCounter =
            QSharedPointer<CallLogSeenCountUpdater>::create(GetRecentCalls(), m_sources.window);
    }
    return m_seenCounter;
}

ks::chat::IRecentCallsPtr CallLogWidgetManager::GetRecentCalls() const
{
    // An unset callback counts as no session; calling an empty std::function would throw.
    const ks::chat::ISessionPtr session =
        m_sources.chatSession ? m_sources.chatSession() : ks::chat::ISessionPtr();
    return session ? session->GetRecentCalls() : ks::chat::IRecentCallsPtr();
}

void CallLogWidgetManager::Init()
{
    // The getters create what does not exist yet, so all three helpers exist after Init.
    GetCallLogWatcher()->SetCallLog(GetRecentCalls());
    GetSeenCountUpdater()->SetCallLog(GetRecentCalls());
    GetCallsSearcher()->SetChatSession(
        m_sources.chatSession ? m_sources.chatSession() : ks::chat::ISessionPtr());
    GetCallsSearcher()->SetAddressBook(m_sources.fullAddressBook
            ? m_sources.fullAddressBook()
            : QSharedPointer<ks::addressbook::IAddressBook>());
}

void CallLogWidgetManager::Clear()
{
    // The null history makes the watcher book each listed call as removed, so its listeners hear
    // of the emptied list after the batch delay.
    GetCallLogWatcher()->SetCallLog({});
    GetSeenCountUpdater()->SetCallLog({});
    GetCallsSearcher()->SetChatSession({});
    GetCallsSearcher()->SetAddressBook({});
}

void CallLogWidgetManager::RemoveCall(const ks::chat::IMessagePtr &call)
{
    if (m_sources.checkChatLogin && !m_sources.checkChatLogin())
        return;
    if (!GetRecentCalls())
        return;
    const ks::chat::IMessagePtrList grouped = GroupedCalls(call, GetCallLogWatcher()->GetCalls());
    if (grouped.isEmpty()) {
        GetRecentCalls()->RemoveCall(call);
        return;
    }
    for (const auto &entry : grouped) {
        // The history is fetched anew for each entry, so if the session ends midway the remaining
        // removals are skipped instead of going through a null pointer.
        if (const auto calls = GetRecentCalls())
            calls->RemoveCall(entry);
    }
}

void CallLogWidgetManager::OnRegistered()
{
    if (m_initialised)
        return;
    Init();
    m_initialised = true;
}

void CallLogWidgetManager::OnAuthorized()
{
    OnRegistered();
}

void CallLogWidgetManager::OnUnregistered()
{
    Clear();
    // Lets the next sign-in run Init again.
    m_initialised = false;
}

} // namespace ks::gui::calllog

/*
 * Applies the chat's watching, notice and conversation-list machinery to treatments, the
 * conversations of kind Treatment. The free functions classify a conversation by kind and state,
 * and the watcher and the notice rules both build on IsTreatment. TreatmentWidgetManager ties the
 * parts together: it creates one watcher, shares it with the notice controller, tells that
 * controller which conversation is open and activates the conversation whose notice was selected.
 * It also sends takeover requests and reports their failure to the user.
 */
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"

#include <QtCore/QCoreApplication>

#include "common/tools/datewatcher.h"
#include "kschat/iconversation.h"
#include "kschat/iguest.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/app/noticemanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/profilesettings.h"

namespace ks::gui::history {

bool IsTreatment(const ks::chat::IConversationPtr &conversation)
{
    return conversation && conversation->GetKind() == ks::chat::IConversation::Treatment;
}

// Empty for a null conversation, for one that is not a treatment and for a treatment without a
// guest, so callers need no checks of their own.
QString GetTreatmentSource(const ks::chat::IConversationPtr &conversation)
{
    if (!IsTreatment(conversation))
        return {};
    const ks::chat::IGuestPtr guest = conversation->GetGuest();
    return guest ? guest->GetSource() : QString();
}

// State 1 is in work and state 0 is pending. A treatment in any other state passes neither test
// and so lands in neither of the filtered lists below.
bool IsTreatmentInWork(const ks::chat::IConversationPtr &conversation)
{
    return IsTreatment(conversation) && conversation->GetTreatmentState() == 1;
}

bool IsPendingTreatment(const ks::chat::IConversationPtr &conversation)
{
    return IsTreatment(conversation) && conversation->GetTreatmentState() == 0;
}

// Keeps the order of the input; null entries are dropped, because IsTreatment rejects them.
ks::chat::IConversationPtrList FilterIncomingTreatments(
    const ks::chat::IConversationPtrList &conversations)
{
    ks::chat::IConversationPtrList incoming;
    for (const auto &conversation : conversations) {
        if (IsPendingTreatment(conversation))
            incoming.append(conversation);
    }
    return incoming;
}

ks::chat::IConversationPtrList FilterTreatmentsInWork(
    const ks::chat::IConversationPtrList &conversations)
{
    ks::chat::IConversationPtrList inWork;
    for (const auto &conversation : conversations) {
        if (IsTreatmentInWork(conversation))
            inWork.append(conversation);
    }
    return inWork;
}

bool TreatmentsChangesWatcher::SetSession(const ks::chat::ISessionPtr &session)
{
    // When the base class returns false, nothing is connected and the false is passed on.
    if (!BaseConversationsChangesWatcher::SetSession(session))
        return false;
    // The session's start is passed on through this watcher's own sessionStarted. The unique
    // connection keeps it to one emission per start if the same session is set again.
    if (session)
        connect(session.data(), &ks::chat::ISession::sessionStarted, this,
            &TreatmentsChangesWatcher::sessionStarted, Qt::UniqueConnection);
    return true;
}

// Asks the session each time instead of keeping a flag, so it cannot go stale when the session is
// replaced; without a session the answer is false.
bool TreatmentsChangesWatcher::IsSessionStarted() const
{
    const ks::chat::ISessionPtr session = GetSession();
    return session && session->IsTreatmentSessionStarted();
}

bool TreatmentsChangesWatcher::Accepts(const ks::chat::IConversationPtr &conversation) const
{
    return IsTreatment(conversation);
}

bool TreatmentMessagesNotifyController::IsConversationNotifiable(
    const ks::chat::IConversationPtr &conversation) const
{
    // Calling an empty std::function throws, hence the test before the call. The settings are read
    // anew for each conversation, so a changed setting applies without rebuilding the controller.
    ProfileSettings *settings =
        Environment().profileSettings ? Environment().profileSettings() : nullptr;
    const ChatSettings *chat = settings ? settings->chat() : nullptr;
    // Treatments are governed by the privateNotice setting. Missing settings mean no notice.
    return chat && chat->privateNotice() && IsTreatment(conversation) && !IsMuted(conversation);
}

bool TreatmentMessagesNotifyController::IsMessageVisible(const ks::chat::IMessagePtr &message) const
{
    // The answer depends on the conversation last given to SetConversation, which the manager
    // keeps current through OnSelectConversation and SetCurrentConversation.
    return IsInOpenConversation(message);
}

TreatmentWidgetManager::TreatmentWidgetManager(ks::app::ILoginService *login,
    ks::app::NoticeManager *notices, MessagesNotifyEnvironment environment,
    QSharedPointer<tools::DateWatcher> dates, ConversationsEnvironment conversations)
    : BaseConversationsManager(login, std::move(conversations))
    , m_login(login)
    , m_notices(notices)
    , m_environment(std::move(environment))
    , m_dates(std::move(dates))
{
    connect(this, &BaseConversationsManager::selectConversation, this,
        &TreatmentWidgetManager::OnSelectConversation);
    connect(
        this, &BaseConversationsManager::openTab, this, &TreatmentWidgetManager::openTreatmentsTab);
    // Created now rather than on first use, so that notices work before any conversation is
    // selected. This also creates the watcher, which needs m_dates, so it has to follow the member
    // initialisation.
    GetNotifyController();
}

TreatmentWidgetManager::~TreatmentWidgetManager()
{
    // The controller was given a share of the watcher, so it goes first; the order is spelled out
    // here and does not hang on how the members are declared.
    m_notifyController.reset();
    m_watcher.reset();
}

QSharedPointer<BaseConversationsChangesWatcher> TreatmentWidgetManager::GetChangesWatcher()
{
    return GetTreatmentsWatcher();
}

QSharedPointer<TreatmentsChangesWatcher> TreatmentWidgetManager::GetTreatmentsWatcher()
{
    // Created on first use and then shared, so the base class and the notice controller work with
    // the same watcher.
    if (!m_watcher)
        m_watcher = QSharedPointer<TreatmentsChangesWatcher>::create(m_dates);
    return m_watcher;
}

TreatmentMessagesNotifyController *TreatmentWidgetManager::GetNotifyController()
{
    if (!m_notifyController) {
        // The connection is made together with the controller, inside this branch, so later calls
        // do not add another. qOverload picks the Activate that takes a conversation and a
        // message.
        m_notifyController = std::make_unique<TreatmentMessagesNotifyController>(
            GetTreatmentsWatcher(), m_environment);
        // A click on an inquiry's notice opens that inquiry at that message.
        connect(m_notifyController.get(), &IMessagesNotifyController::select, this,
            qOverload<ks::chat::IConversationPtr, ks::chat::IMessagePtr>(
                &BaseConversationsManager::Activate));
    }
    return m_notifyController.get();
}

void TreatmentWidgetManager::OnSelectConversation(ks::chat::IConversationPtr conversation, bool)
{
    GetNotifyController()->SetConversation(std::move(conversation));
}

// The service check comes before the null check: without a registered chat the user sees the error
// even if no conversation was passed, while a null conversation is otherwise ignored silently.
void TreatmentWidgetManager::TakeOverTreatment(ks::chat::IConversationPtr conversation)
{
    if (!m_login || !m_login->IsChatRegistered()) {
        if (m_notices)
            m_notices->ShowError(QCoreApplication::translate(
                "ks::gui::history::TreatmentWidgetManager", "Сервис временно недоступен"));
        return;
    }
    if (!conversation)
        return;
    // One connection per inquiry, however often the user asks.
    conversation->disconnect(this);
    // The disconnect above cuts every connection from this conversation to the manager, not just
    // this one, so any other has to be made again after it.
    connect(conversation.data(), &ks::chat::IConversation::webchatTakeoverFailed, this,
        &TreatmentWidgetManager::OnWebchatTakeoverFailed);
    // Called after connecting, so that a failure signalled during the call itself is still
    // reported.
    conversation->TakeOver();
}

void TreatmentWidgetManager::OnWebchatTakeoverFailed()
{
    if (m_notices)
        m_notices->ShowError(QCoreApplication::translate("ks::gui::history::TreatmentWidgetManager",
            "Не удалось взять обращение в работу! Возможно, обращение было взято в работу "
            "другим сотрудником или закрыто."));
}

void TreatmentWidgetManager::SetCurrentConversation(ks::chat::IConversationPtr conversation)
{
    GetNotifyController()->SetConversation(std::move(conversation));
}

} // namespace ks::gui::history

#include "libks/gui/history/historywidgetmanager.h"

#include "common/logger/logger.h"
#include "common/tools/datewatcher.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/trayicon.h"

KS_LOG_CATEGORY("history.base");

namespace ks::gui::history {

HistoryWidgetManager::HistoryWidgetManager(ks::app::ILoginService *login,
    MessagesNotifyEnvironment environment, QSharedPointer<ks::gui::TrayIcon> trayIcon,
    QSharedPointer<tools::DateWatcher> dates)
    : m_login(login)
    , m_environment(std::move(environment))
    , m_trayIcon(std::move(trayIcon))
    , m_dates(std::move(dates))
{
    if (m_login) {
        connect(
            m_login, &ks::app::ILoginService::chatRegistered, this, &HistoryWidgetManager::Init);
        connect(m_login, &ks::app::ILoginService::unregistered, this, &HistoryWidgetManager::Clear);
        connect(
            m_login, &ks::app::ILoginService::chatUnauthorized, this, &HistoryWidgetManager::Clear);
    }
}

HistoryWidgetManager::~HistoryWidgetManager()
{
    m_watcher.reset();
    m_trayIconController.reset();
    m_applicationIconController.reset();
    m_notifyController.reset();
}

ks::chat::ISessionPtr HistoryWidgetManager::Session() const
{
    return m_login ? m_login->GetChatSession() : ks::chat::ISessionPtr();
}

QSharedPointer<ConversationsChangesWatcher> HistoryWidgetManager::GetChangesWatcher()
{
    if (!m_watcher)
        m_watcher = QSharedPointer<ConversationsChangesWatcher>::create(m_dates);
    return m_watcher;
}

TrayIconController *HistoryWidgetManager::GetTrayIconController()
{
    if (!m_trayIconController)
        m_trayIconController =
            std::make_unique<TrayIconController>(m_trayIcon, m_environment.chatAccessAllowed);
    return m_trayIconController.get();
}

ApplicationIconController *HistoryWidgetManager::GetApplicationIconController()
{
    if (!m_applicationIconController)
        m_applicationIconController =
            std::make_unique<ApplicationIconController>(m_environment.chatAccessAllowed);
    return m_applicationIconController.get();
}

HistoryMessagesNotifyController *HistoryWidgetManager::GetNotifyController()
{
    if (!m_notifyController) {
        m_notifyController =
            std::make_unique<HistoryMessagesNotifyController>(GetChangesWatcher(), m_environment);
        connect(m_notifyController.get(), &IMessagesNotifyController::select, this,
            &HistoryWidgetManager::Activate);
    }
    return m_notifyController.get();
}

void HistoryWidgetManager::Init()
{
    const ks::chat::ISessionPtr session = Session();
    GetApplicationIconController()->SetSession(session);
    GetTrayIconController()->SetSession(session);
    // Made before the watcher fills, so that it follows every conversation from the start.
    GetNotifyController();
    GetChangesWatcher()->SetSession(session);
}

void HistoryWidgetManager::Clear()
{
    GetApplicationIconController()->SetSession({});
    GetTrayIconController()->SetSession({});
    GetChangesWatcher()->SetSession({});
}

void HistoryWidgetManager::Activate(
    ks::chat::IConversationPtr conversation, ks::chat::IMessagePtr message)
{
    if (!conversation)
        return;
    emit activateApp();
    emit openHistoryTab();
    emit selectConversation(conversation, true);
    if (message)
        emit selectMessage(message);
}

void HistoryWidgetManager::OpenMessage(
    const QString &conversationAccount, const QString &sid, const QString &localId)
{
    const ks::chat::ISessionPtr session = Session();
    if (!session || conversationAccount.isEmpty() || (sid.isEmpty() && localId.isEmpty()))
        return;
    const ks::chat::IConversationPtr conversation = session->GetConversation(conversationAccount);
    if (!conversation)
        return;
    const ks::chat::IMessagePtr message = conversation->FindMessage(sid, localId);
    if (!message) {
        LOG_DEBUG() << "The message of a notice is gone: " << sid << " " << localId;
        return;
    }
    Activate(conversation, message);
}

void HistoryWidgetManager::SetCurrentConversation(ks::chat::IConversationPtr conversation)
{
    GetNotifyController()->SetConversation(std::move(conversation));
}

} // namespace ks::gui::history

/*
 * Joins the conversations manager to the changes watcher, the new-message notices and the unread
 * badges. Each getter makes its object on first use and keeps it, and getters call one another for
 * what they depend on: the tray needs the task bar's controller, the notices need the watcher.
 * Init hands the session to the counter and makes the controllers before the base class starts;
 * Clear takes the session away before the base class clears. A selected conversation goes to the
 * notice controller, and a selected notice comes back through Activate.
 */
#include "libks/gui/history/historywidgetmanager.h"

#include "common/logger/logger.h"
#include "common/tools/datewatcher.h"
#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/app/iloginservice.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/trayicon.h"

KS_LOG_CATEGORY("libks.history");

namespace ks::gui::history {

HistoryWidgetManager::HistoryWidgetManager(ks::app::ILoginService *login,
    MessagesNotifyEnvironment environment, QSharedPointer<ks::gui::TrayIcon> trayIcon,
    QSharedPointer<tools::DateWatcher> dates, ConversationsEnvironment conversations)
    : BaseConversationsManager(login, std::move(conversations))
    , m_environment(std::move(environment))
    , m_trayIcon(std::move(trayIcon))
    , m_dates(std::move(dates))
{
    // The chat the person opened gives no notices while it is on screen.
    connect(this, &BaseConversationsManager::selectConversation, this,
        [this](const ks::chat::IConversationPtr &conversation) {
            // Goes through the getter, so a selection that comes before Init creates the notice
            // controller instead of being lost.
            SetCurrentConversation(conversation);
        });
    // Another user, or other rights (chat access among them), recounts at once.
    if (login)
        connect(login, &ks::app::ILoginService::userChanged, this,
            &HistoryWidgetManager::OnUserChanged);
}

// A change that comes before the task bar's controller exists is dropped; no controller is created
// for it.
void HistoryWidgetManager::OnUserChanged()
{
    // The tray draws the task bar's total: one counter is enough.
    if (m_applicationIconController)
        m_applicationIconController->OnUserChanged();
}

HistoryWidgetManager::~HistoryWidgetManager()
{
    // The tray controller follows the task bar's controller, so it must go before it. The sequence
    // equals the reverse of the members' declaration, so keep the two in step when adding a
    // member.
    m_watcher.reset();
    m_trayIconController.reset();
    m_applicationIconController.reset();
    m_notifyController.reset();
}

QSharedPointer<BaseConversationsChangesWatcher> HistoryWidgetManager::GetChangesWatcher()
{
    // Made once: the base class and the notice controller must share one watcher to see the same
    // changes.
    if (!m_watcher)
        m_watcher = QSharedPointer<ConversationsChangesWatcher>::create(m_dates);
    return m_watcher;
}

TrayIconController *HistoryWidgetManager::GetTrayIconController()
{
    // Asking for the tray controller also creates the task bar's one if it is not there yet, so
    // the order in which callers use the getters does not matter.
    if (!m_trayIconController) {
        m_trayIconController =
            std::make_unique<TrayIconController>(m_trayIcon, m_environment.chatAccessAllowed);
        // The task bar's controller counts; the tray draws its result.
        m_trayIconController->Follow(GetApplicationIconController());
    }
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
        // Connected only where the controller is created; a second connection would open the
        // message twice for one click. qOverload picks the Activate that takes a conversation and
        // a message, as there are others.
        connect(m_notifyController.get(), &IMessagesNotifyController::select, this,
            qOverload<ks::chat::IConversationPtr, ks::chat::IMessagePtr>(
                &BaseConversationsManager::Activate));
    }
    return m_notifyController.get();
}

void HistoryWidgetManager::Init()
{
    // On a later Init the getters return the controllers already made, and only the session is
    // new.
    const ks::chat::ISessionPtr session = Session();
    GetApplicationIconController()->SetSession(session);
    GetTrayIconController();
    // Made before the watcher fills, so that it follows every conversation from the start.
    GetNotifyController();
    BaseConversationsManager::Init();
}

void HistoryWidgetManager::Clear()
{
    // The controllers themselves stay alive for the next Init; only the counter's session is
    // dropped.
    GetApplicationIconController()->SetSession({});
    BaseConversationsManager::Clear();
}

void HistoryWidgetManager::OpenMessage(
    const QString &conversationAccount, const QString &sid, const QString &localId)
{
    const ks::chat::ISessionPtr session = Session();
    // One of the two message ids is enough to search by; with both empty there is nothing to look
    // for.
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
    // The same two-argument Activate that the notice controller's select signal reaches, so both
    // ways of opening a message end alike.
    Activate(conversation, message);
}

void HistoryWidgetManager::SetCurrentConversation(ks::chat::IConversationPtr conversation)
{
    GetNotifyController()->SetConversation(std::move(conversation));
}

} // namespace ks::gui::history

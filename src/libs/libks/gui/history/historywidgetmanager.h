#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"
#include "libks/libks_export.h"

namespace ks::app {
class ILoginService;
}

namespace ks::gui {
class TrayIcon;
}

namespace tools {
class DateWatcher;
}

namespace ks::gui::history {

class ApplicationIconController;
class ConversationsChangesWatcher;
class TrayIconController;

/// The chat tab's controller: the chat list's changes watcher, the new-message notices and
/// the unread badges of the task bar and the tray. It follows the chat sign-in: the watcher
/// and the badges get the chat session when the chat registers and lose it when it
/// unregisters. Opening a conversation at a message is announced for the chat page.
class LIBKS_EXPORT HistoryWidgetManager : public QObject
{
    Q_OBJECT

public:
    /// login may be null (nothing is followed); trayIcon may be null (no tray badge).
    HistoryWidgetManager(ks::app::ILoginService *login, MessagesNotifyEnvironment environment,
        QSharedPointer<ks::gui::TrayIcon> trayIcon, QSharedPointer<tools::DateWatcher> dates);
    ~HistoryWidgetManager() override;

    QSharedPointer<ConversationsChangesWatcher> GetChangesWatcher();
    TrayIconController *GetTrayIconController();
    ApplicationIconController *GetApplicationIconController();
    HistoryMessagesNotifyController *GetNotifyController();

signals:
    void activateApp();
    void openHistoryTab();
    void selectConversation(ks::chat::IConversationPtr conversation, bool force);
    void selectMessage(ks::chat::IMessagePtr message);

public slots:
    void Init();
    void Clear();
    /// Raises the window, opens the chat tab and selects the conversation at the message.
    void Activate(ks::chat::IConversationPtr conversation, ks::chat::IMessagePtr message);
    /// Finds the conversation and the message of a clicked notice and opens them; nothing
    /// when either is gone.
    void OpenMessage(
        const QString &conversationAccount, const QString &sid, const QString &localId);
    /// The conversation the chat page shows; null when none.
    void SetCurrentConversation(ks::chat::IConversationPtr conversation);

private:
    ks::chat::ISessionPtr Session() const;

    QPointer<ks::app::ILoginService> m_login;
    MessagesNotifyEnvironment m_environment;
    QSharedPointer<ks::gui::TrayIcon> m_trayIcon;
    QSharedPointer<tools::DateWatcher> m_dates;
    std::unique_ptr<HistoryMessagesNotifyController> m_notifyController;
    std::unique_ptr<ApplicationIconController> m_applicationIconController;
    std::unique_ptr<TrayIconController> m_trayIconController;
    QSharedPointer<ConversationsChangesWatcher> m_watcher;
};

} // namespace ks::gui::history

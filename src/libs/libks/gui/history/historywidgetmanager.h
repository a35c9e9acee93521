#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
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

/// The chat tab's controller: the conversations manager over the chat list's changes
/// watcher, with the new-message notices and the unread badges of the task bar and the
/// tray. The watcher and the badges get the chat session when the chat registers and lose
/// it when it unregisters.
class LIBKS_EXPORT HistoryWidgetManager : public BaseConversationsManager
{
    Q_OBJECT

public:
    /// login may be null (nothing is followed); trayIcon may be null (no tray badge).
    HistoryWidgetManager(ks::app::ILoginService *login, MessagesNotifyEnvironment environment,
        QSharedPointer<ks::gui::TrayIcon> trayIcon, QSharedPointer<tools::DateWatcher> dates,
        ConversationsEnvironment conversations = {});
    ~HistoryWidgetManager() override;

    QSharedPointer<BaseConversationsChangesWatcher> GetChangesWatcher() override;
    TrayIconController *GetTrayIconController();
    ApplicationIconController *GetApplicationIconController();
    HistoryMessagesNotifyController *GetNotifyController();

public slots:
    void Init() override;
    void Clear() override;
    /// Finds the conversation and the message of a clicked notice and opens them; nothing
    /// when either is gone.
    void OpenMessage(
        const QString &conversationAccount, const QString &sid, const QString &localId);
    /// The conversation the chat page shows; null when none.
    void SetCurrentConversation(ks::chat::IConversationPtr conversation);

private slots:
    void OnUserChanged();

private:
    MessagesNotifyEnvironment m_environment;
    QSharedPointer<ks::gui::TrayIcon> m_trayIcon;
    QSharedPointer<tools::DateWatcher> m_dates;
    std::unique_ptr<HistoryMessagesNotifyController> m_notifyController;
    std::unique_ptr<ApplicationIconController> m_applicationIconController;
    std::unique_ptr<TrayIconController> m_trayIconController;
    QSharedPointer<ConversationsChangesWatcher> m_watcher;
};

} // namespace ks::gui::history

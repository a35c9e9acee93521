#pragma once

// Customer inquiries ("обращения"): conversations of kind 4, incoming (state 0) or taken
// into work by the user (state 1), with their own tab, watcher and notices.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/messagesnotifycontroller.h"
#include "libks/libks_export.h"

namespace ks::app {
class ILoginService;
class NoticeManager;
} // namespace ks::app

namespace ks::gui::history {

LIBKS_EXPORT bool IsTreatment(const ks::chat::IConversationPtr &conversation);
/// The inquiry's source code ("chat", "tg", ...); empty for anything else.
LIBKS_EXPORT QString GetTreatmentSource(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT bool IsTreatmentInWork(const ks::chat::IConversationPtr &conversation);
/// An incoming inquiry that no operator has taken over yet.
LIBKS_EXPORT bool IsPendingTreatment(const ks::chat::IConversationPtr &conversation);
LIBKS_EXPORT ks::chat::IConversationPtrList FilterIncomingTreatments(
    const ks::chat::IConversationPtrList &conversations);
LIBKS_EXPORT ks::chat::IConversationPtrList FilterTreatmentsInWork(
    const ks::chat::IConversationPtrList &conversations);

/// The inquiries of the session, and the start of its inquiry session.
class LIBKS_EXPORT TreatmentsChangesWatcher : public BaseConversationsChangesWatcher
{
    Q_OBJECT

public:
    using BaseConversationsChangesWatcher::BaseConversationsChangesWatcher;

    bool SetSession(const ks::chat::ISessionPtr &session) override;
    virtual bool IsSessionStarted() const;

signals:
    void sessionStarted();

protected:
    bool Accepts(const ks::chat::IConversationPtr &conversation) const override;
};

/// Notices of new inquiry messages: with "PrivateNotice" on, not muted, and not the inquiry
/// open on the inquiries tab of the active window.
class LIBKS_EXPORT TreatmentMessagesNotifyController : public BaseMessagesNotifyController
{
    Q_OBJECT

public:
    using BaseMessagesNotifyController::BaseMessagesNotifyController;

protected:
    bool IsConversationNotifiable(const ks::chat::IConversationPtr &conversation) const override;
    bool IsMessageVisible(const ks::chat::IMessagePtr &message) const override;
};

/// The inquiries tab's conversations manager: the watcher, the notices and the take-over.
/// Its notices' environment's `chatPageShown` means the inquiries tab here; every request
/// of the base to open its tab leaves as openTreatmentsTab.
class LIBKS_EXPORT TreatmentWidgetManager : public BaseConversationsManager
{
    Q_OBJECT

public:
    TreatmentWidgetManager(ks::app::ILoginService *login, ks::app::NoticeManager *notices,
        MessagesNotifyEnvironment environment, QSharedPointer<tools::DateWatcher> dates,
        ConversationsEnvironment conversations = {});
    ~TreatmentWidgetManager() override;

    QSharedPointer<BaseConversationsChangesWatcher> GetChangesWatcher() override;
    /// The same watcher as GetChangesWatcher, with its inquiry-session signal.
    QSharedPointer<TreatmentsChangesWatcher> GetTreatmentsWatcher();
    TreatmentMessagesNotifyController *GetNotifyController();

signals:
    void openTreatmentsTab();

public slots:
    void TakeOverTreatment(ks::chat::IConversationPtr conversation);
    void SetCurrentConversation(ks::chat::IConversationPtr conversation);

private slots:
    void OnSelectConversation(ks::chat::IConversationPtr conversation, bool force);
    void OnWebchatTakeoverFailed();

private:
    QPointer<ks::app::ILoginService> m_login;
    QPointer<ks::app::NoticeManager> m_notices;
    MessagesNotifyEnvironment m_environment;
    QSharedPointer<tools::DateWatcher> m_dates;
    QSharedPointer<TreatmentsChangesWatcher> m_watcher;
    std::unique_ptr<TreatmentMessagesNotifyController> m_notifyController;
};

} // namespace ks::gui::history

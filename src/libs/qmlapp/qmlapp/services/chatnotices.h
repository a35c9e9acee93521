#pragma once

// The chat's notices and badges in the running client: the notice manager's presenters, the
// process's emoji catalogue, the tray and task-bar badges and the rail's badge counters.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "qmlapp/services/notificationcounters.h"

namespace ks {
class Services;
}

namespace ks::chat {
class ISession;
}

namespace ks::gui::history {
class BaseConversationsChangesWatcher;
}

namespace Glue {
class UiGlue;
}

namespace QmlApp {

/// The conversations of a changes watcher, for the badge counters; the watcher may come
/// later and change.
class WatcherConversationSource : public ks::ConversationListSource
{
    Q_OBJECT

public:
    using ks::ConversationListSource::ConversationListSource;
    ~WatcherConversationSource() override;

    void SetWatcher(QSharedPointer<ks::gui::history::BaseConversationsChangesWatcher> watcher);
    ks::chat::IConversationPtrList GetConversations() const override;
    ks::chat::ISessionPtr GetSession() const override;

private:
    QSharedPointer<ks::gui::history::BaseConversationsChangesWatcher> m_watcher;
};

/// The rail's badges: "NotificationCounters" of "Solvek.MainWindow". Each counter's
/// `counter` is the badge text ("" for none, "!" from 10).
class NotificationCounters : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ks::ChatNotificationCounter *chat READ chat CONSTANT)
    Q_PROPERTY(ks::MccNotificationCounter *mcc READ mcc CONSTANT)
    Q_PROPERTY(ks::CallLogNotificationCounter *callLog READ callLog CONSTANT)

public:
    explicit NotificationCounters(QObject *parent = nullptr);
    ~NotificationCounters() override;

    ks::ChatNotificationCounter *chat() const { return m_chat.get(); }
    ks::MccNotificationCounter *mcc() const { return m_mcc.get(); }
    ks::CallLogNotificationCounter *callLog() const { return m_callLog.get(); }
    WatcherConversationSource *chatSource() const { return m_chatSource.get(); }
    WatcherConversationSource *mccSource() const { return m_mccSource.get(); }

    /// The object QML's singleton hands out; null clears it.
    static void provideToQml(NotificationCounters *counters);

private:
    std::unique_ptr<WatcherConversationSource> m_chatSource;
    std::unique_ptr<WatcherConversationSource> m_mccSource;
    std::unique_ptr<ks::ChatNotificationCounter> m_chat;
    std::unique_ptr<ks::MccNotificationCounter> m_mcc;
    std::unique_ptr<ks::CallLogNotificationCounter> m_callLog;
};

/// Hands the hub's notice manager its presenters and the emoji index, and connects the
/// chat tab's controller, the tray icon and the badges to the window's glue, whose new public
/// chat follows each chat sign-in's profile. Once, after the hub's second phase; counters may
/// be null.
void WireChatNotices(ks::Services *hub, Glue::UiGlue *ui, NotificationCounters *counters);

/// Keeps the glue's `showNewPublicChat` with the feature of the new public chat in the
/// session's profile: read now, then followed while `context` lives. Nothing without a profile.
void FollowPublicChatFeature(
    const QSharedPointer<ks::chat::ISession> &session, Glue::UiGlue *ui, QObject *context);

} // namespace QmlApp

#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <functional>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

class QSystemTrayIcon;
class QTimer;

namespace ks::gui {
class TrayIcon;
}

namespace ks::gui::history {

class LIBKS_EXPORT IMessagesCounterController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMessagesCounterController() override;
};

class LIBKS_EXPORT ITotalMessagesCounterController : public IMessagesCounterController
{
    Q_OBJECT

public:
    using IMessagesCounterController::IMessagesCounterController;

    /// The tray icon the total is drawn on; null when there is none.
    virtual QSystemTrayIcon *GetTrayIcon() const = 0;
};

/// Follows the chat session's conversations and missed calls and recounts what waits for the
/// user 300 ms after the last change: missed calls plus, with chat access, the unread
/// conversations.
class LIBKS_EXPORT BaseTotalMessagesCounterController : public ITotalMessagesCounterController
{
    Q_OBJECT

public:
    static constexpr int kRecountMs = 300;

    /// chatAccessAllowed: empty counts as no access.
    explicit BaseTotalMessagesCounterController(
        std::function<bool()> chatAccessAllowed, QObject *parent = nullptr);
    ~BaseTotalMessagesCounterController() override;

    QSystemTrayIcon *GetTrayIcon() const override;
    /// Null stops following the missed calls and drops the conversations.
    virtual void SetSession(const ks::chat::ISessionPtr &session);
    virtual ks::chat::IConversationPtrList GetConversations() const;
    virtual void SetConversations(const ks::chat::IConversationPtrList &list);
    virtual ks::chat::IRecentCallsPtr GetRecentCalls() const;
    virtual void SetRecentCalls(const ks::chat::IRecentCallsPtr &recentCalls);

    /// The total as it is now. A muted group's verdict (does an unread message concern the
    /// user) is kept until that conversation changes: only those have to look at messages.
    int CountTotal() const;

protected slots:
    virtual void UpdateCounter();
    virtual void OnConversationAdded(const ks::chat::IConversationPtr &conversation);
    virtual void OnConversationRemoved(const ks::chat::IConversationPtr &conversation);

private slots:
    void StopUpdatingTimer();
    void RestartUpdatingTimer();

private:
    int CountUnread(const QString &account) const;
    void OnConversationChanged(const QObject *conversation);

    std::function<bool()> m_chatAccessAllowed;
    ks::chat::ISessionPtr m_session;
    ks::chat::IRecentCallsPtr m_recentCalls;
    ks::chat::IConversationPtrList m_conversations;
    QPointer<QTimer> m_updateTimer;
    mutable QHash<const QObject *, bool> m_mutedGroupVerdicts;
    // The conversations whose changes are followed, each once.
    QSet<const QObject *> m_followed;
    mutable QString m_verdictsAccount;
};

/// Hands the total to the task bar's button as `totalChanged`.
class LIBKS_EXPORT ApplicationIconController : public BaseTotalMessagesCounterController
{
    Q_OBJECT

public:
    using BaseTotalMessagesCounterController::BaseTotalMessagesCounterController;

signals:
    void totalChanged(int total);

public slots:
    void OnUserChanged();

protected slots:
    void UpdateCounter() override;
};

/// Draws the total into the tray icon: nothing for 0, the digit up to 9, "!" from 10. It
/// counts by itself only when given a session; beside the task bar's controller it takes
/// that one's totals instead (Follow), so the total is counted once.
class LIBKS_EXPORT TrayIconController : public BaseTotalMessagesCounterController
{
    Q_OBJECT

public:
    TrayIconController(QSharedPointer<ks::gui::TrayIcon> trayIcon,
        std::function<bool()> chatAccessAllowed, QObject *parent = nullptr);
    ~TrayIconController() override;

    QSystemTrayIcon *GetTrayIcon() const override;
    /// The badge text last drawn.
    QString GetBadgeText() const { return m_badge; }
    /// Draws every total the counter announces, starting with its present one.
    void Follow(ApplicationIconController *counter);

public slots:
    void OnUserChanged();
    void ShowTotal(int total);

protected slots:
    void OnAllowUpdateChanged(bool changed);
    void UpdateCounter() override;

private:
    QSharedPointer<ks::gui::TrayIcon> m_trayIcon;
    QString m_badge;
    // The badge's icon is drawn for every size of the logo: only when the badge changes.
    bool m_iconDrawn = false;
};

} // namespace ks::gui::history

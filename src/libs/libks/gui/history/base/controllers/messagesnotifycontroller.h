#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <functional>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

class ProfileSettings;
class QTimer;

namespace ks::gui::history {

class BaseConversationsChangesWatcher;

/// Decides which arriving messages deserve a notice. The owner opens the chat on `select`.
class LIBKS_EXPORT IMessagesNotifyController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMessagesNotifyController() override;

signals:
    /// Open the conversation at the message.
    void select(ks::chat::IConversationPtr conversation, ks::chat::IMessagePtr message);

public slots:
    /// The conversation open in the chat page; null when none is.
    virtual void SetConversation(ks::chat::IConversationPtr conversation) = 0;
};

/// What the notice rules read of the rest of the client. An empty member counts as "no":
/// no session, no chat access, no settings, the chat page not in front, no call.
struct LIBKS_EXPORT MessagesNotifyEnvironment
{
    std::function<ks::chat::ISessionPtr()> session;
    std::function<bool()> chatAccessAllowed;
    std::function<ProfileSettings *()> profileSettings;
    /// The main window is active and shows the chat page.
    std::function<bool()> chatPageShown;
    /// The phone's active call reports itself active.
    std::function<bool()> callActive;
    /// The current date-time; the system's clock when empty.
    std::function<QDateTime()> now;
};

/// Batches the watcher's last-message updates for 600 ms and notifies each new incoming
/// message once (server ids are remembered until 120 s after the last notice), with at most
/// one sound per batch. While the user is in do not disturb or has no chat access, the batch
/// waits for the next one; at most the newest 200 distinct messages wait.
class LIBKS_EXPORT BaseMessagesNotifyController : public IMessagesNotifyController
{
    Q_OBJECT

public:
    /// Longer than the chat holds messages back (250 ms, 500 ms in a long stream), so that the
    /// messages of a burst it holds join the burst's notices and its one sound.
    static constexpr int kProcessMs = 600;
    static constexpr int kForgetMs = 120000;
    static constexpr int kMaxPending = 200;

    BaseMessagesNotifyController(QSharedPointer<BaseConversationsChangesWatcher> watcher,
        MessagesNotifyEnvironment environment, QObject *parent = nullptr);
    ~BaseMessagesNotifyController() override;

    void SetConversation(ks::chat::IConversationPtr conversation) override;
    virtual ks::chat::IConversationPtrList GetConversations() const;

signals:
    /// Show a new-message notice; author is the sender's display name.
    void messageNotice(const ks::chat::IConversationPtr &conversation,
        const ks::chat::IMessagePtr &message, const QString &author);
    /// Play the new-message sound.
    void soundRequested();

protected:
    virtual bool IsConversationNotifiable(const ks::chat::IConversationPtr &conversation) const = 0;
    virtual bool IsNewMessage(const ks::chat::IMessagePtr &message) const;
    virtual bool IsMessageVisible(const ks::chat::IMessagePtr &message) const = 0;
    /// Asks for the sound when the settings want it and no call is active.
    virtual void PlaySound();

    const MessagesNotifyEnvironment &Environment() const { return m_environment; }
    /// The page is in front of the active window and shows the message's conversation.
    bool IsInOpenConversation(const ks::chat::IMessagePtr &message) const;

private slots:
    void SetConversations(const ks::chat::IConversationPtrList &conversations);
    void OnConversationsAdded(const ks::chat::IConversationPtrList &conversations);
    void OnConversationsRemoved(const ks::chat::IConversationPtrList &conversations);
    void OnConversationsReset();
    void OnLastMessageUpdated(int row, const ks::chat::IMessagePtr &message);
    void OnProcessMessages();

private:
    void Follow(const ks::chat::IConversationPtr &conversation);
    void Reset();
    bool IsOccupied() const;
    bool ChatAccessAllowed() const;
    QDateTime Now() const;
    void Process(const ks::chat::IMessagePtr &message, const QString &account, bool &soundPlayed);
    /// The position of the earliest waiting entry of the same message (IsSameMessage), or -1.
    qint64 FindPending(const ks::chat::IMessagePtr &message) const;
    void AppendPending(const ks::chat::IMessagePtr &message);
    void RemovePending(qint64 key);

    QDateTime m_startTime;
    QSharedPointer<BaseConversationsChangesWatcher> m_watcher;
    MessagesNotifyEnvironment m_environment;
    ks::chat::IConversationPtrList m_conversations;
    ks::chat::IConversationPtr m_current;
    // The waiting messages by arrival, with the ids each was indexed under: a burst
    // replaces its entries in constant time instead of searching all that wait.
    struct Pending
    {
        ks::chat::IMessagePtr message;
        QString sid;
        QString local;
    };
    QMap<qint64, Pending> m_pending;
    qint64 m_pendingNext = 0;
    QMultiHash<const void *, qint64> m_pendingByObject;
    QMultiHash<QString, qint64> m_pendingBySid;
    QMultiHash<QString, qint64> m_pendingByLocal;
    QMultiHash<QString, qint64> m_pendingByLocalWithoutSid;
    QPointer<QTimer> m_processTimer;
    QHash<QString, bool> m_notifiedIds;
    QPointer<QTimer> m_forgetTimer;
    QDateTime m_lastNotice;
    bool m_waitedForWatcher = false;
};

/// The ordinary chat's rules: the per-kind notice settings and the open conversation.
class LIBKS_EXPORT HistoryMessagesNotifyController : public BaseMessagesNotifyController
{
    Q_OBJECT

public:
    using BaseMessagesNotifyController::BaseMessagesNotifyController;

protected:
    bool IsConversationNotifiable(const ks::chat::IConversationPtr &conversation) const override;
    bool IsMessageVisible(const ks::chat::IMessagePtr &message) const override;
};

/// The conversation a message belongs to: its chat's identifier, else its number.
LIBKS_EXPORT QString GetMessageConversationAccount(const ks::chat::IMessagePtr &message);

} // namespace ks::gui::history

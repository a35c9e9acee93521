#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

class QTimer;

namespace tools {
class DateWatcher;
}

namespace ks::gui::history {

/// A mirror of the chat session's conversations that announces additions, removals and
/// changes in batches: every change restarts a 250 ms timer, and its flush sends removals
/// whole and at most 25 additions and 25 changes (a reset's additions go out whole). A new
/// date or time zone rebuilds the mirror, since the lists show dates relative to today.
/// The base accepts no conversation; derived watchers say which belong to them.
/// GUI thread only.
class LIBKS_EXPORT BaseConversationsChangesWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFlushMs = 250;
    static constexpr int kBatchSize = 25;

    /// dates may be null: the date then never resets the mirror.
    explicit BaseConversationsChangesWatcher(QSharedPointer<tools::DateWatcher> dates);
    ~BaseConversationsChangesWatcher() override;

    /// False when it is the session already watched.
    virtual bool SetSession(const ks::chat::ISessionPtr &session);
    virtual ks::chat::ISessionPtr GetSession() const;
    /// The announced conversations, in announcement order.
    virtual ks::chat::IConversationPtrList GetConversations() const;
    /// Conversations wait for the next flush to be announced.
    bool HasPendingAdditions() const { return !m_added.list.isEmpty(); }

signals:
    void conversationsAdded(const ks::chat::IConversationPtrList &conversations);
    void conversationsRemoved(const ks::chat::IConversationPtrList &conversations);
    void conversationsUpdated(const ks::chat::IConversationPtrList &conversations);
    void conversationsAboutToBeReset();
    void conversationsReset();

public slots:
    /// Announces what is pending.
    virtual void Sync();

protected slots:
    virtual void OnConversationChanged(const ks::chat::IConversationPtr &conversation);
    virtual void OnConversationAdded(const ks::chat::IConversationPtr &conversation);
    virtual void OnConversationRemoved(const ks::chat::IConversationPtr &conversation);
    /// A followed conversation's messages or unread count changed.
    virtual void OnConversationUpdated(ks::chat::IConversation *conversation);
    virtual void ResetConversations();
    virtual void StopUpdatingTimer();
    virtual void RestartUpdatingTimer();

protected:
    virtual bool Accepts(const ks::chat::IConversationPtr &conversation) const;
    /// The identifiers, each followed by ", ", for logs.
    virtual QString ConversationsToString(const ks::chat::IConversationPtrList &list) const;
    virtual void SetConversations(const ks::chat::IConversationPtrList &list);

private:
    // A pending list with its identifiers, so that a reset of thousands stays linear.
    struct Pending
    {
        ks::chat::IConversationPtrList list;
        QSet<QString> ids;

        bool Contains(const ks::chat::IConversationPtr &conversation) const;
        void Append(const ks::chat::IConversationPtr &conversation);
        void Remove(const ks::chat::IConversationPtr &conversation);
        ks::chat::IConversationPtrList Take(qsizetype count);
    };

    void Connect(const ks::chat::IConversationPtr &conversation);
    void Disconnect(const ks::chat::IConversationPtr &conversation);
    bool InMirror(const ks::chat::IConversationPtr &conversation) const;

    // The connections that follow each conversation, by object.
    QHash<const QObject *, QList<QMetaObject::Connection>> m_following;
    Pending m_added;
    Pending m_removed;
    Pending m_updated;
    ks::chat::IConversationPtrList m_conversations;
    // The mirror by identifier: each conversation is in it once.
    QHash<QString, ks::chat::IConversationPtr> m_mirror;
    ks::chat::ISessionPtr m_session;
    QPointer<QTimer> m_timer;
    QSharedPointer<tools::DateWatcher> m_dates;
    // The next flush announces a reset's additions all at once.
    bool m_resetFlush = false;
    // Inside a reset: the timer is started once at its end, not once per conversation.
    bool m_resetting = false;
};

/// The chat list's watcher: one-to-one, group, channel and SMS conversations.
class LIBKS_EXPORT ConversationsChangesWatcher : public BaseConversationsChangesWatcher
{
    Q_OBJECT

public:
    using BaseConversationsChangesWatcher::BaseConversationsChangesWatcher;

protected:
    bool Accepts(const ks::chat::IConversationPtr &conversation) const override;
};

} // namespace ks::gui::history

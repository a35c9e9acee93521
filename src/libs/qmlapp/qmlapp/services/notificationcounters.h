#pragma once

// Badge texts of the main window's chat, customer-inquiry and call-history buttons. Each
// re-announces its text whenever what it counts may have changed; the text is computed on
// every read.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "kschat/iconversation.h"
#include "kschat/irecentcalls.h"
#include "kschat/types.h"

namespace ks {

/// "" for 0, the count up to 9, "!" from 10.
QString NotificationBadgeText(qint64 count);
/// The unread messages of all the conversations.
qint64 CountUnread(const ks::chat::IConversationPtrList &conversations);

/// The conversations a counter follows, as a conversations watcher mirrors them.
class ConversationListSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ConversationListSource() override;

    virtual ks::chat::IConversationPtrList GetConversations() const = 0;
    /// The chat session of the conversations; null without one.
    virtual ks::chat::ISessionPtr GetSession() const = 0;

signals:
    void conversationsAdded(const ks::chat::IConversationPtrList &conversations);
    void conversationsRemoved(const ks::chat::IConversationPtrList &conversations);
};

/// Counts the unread messages over a conversation list.
class BaseNotificationCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString counter READ GetCounter NOTIFY counterChanged)

public:
    /// The source must outlive the counter; null counts nothing.
    explicit BaseNotificationCounter(ConversationListSource *source, QObject *parent = nullptr);

    QString GetCounter() const;

signals:
    void counterChanged();

protected:
    ConversationListSource *GetSource() const { return m_source; }

private:
    void OnAdded(const ks::chat::IConversationPtrList &conversations);
    void OnRemoved(const ks::chat::IConversationPtrList &conversations);

    QPointer<ConversationListSource> m_source;
};

/// The chat button's badge.
class ChatNotificationCounter : public BaseNotificationCounter
{
    Q_OBJECT

public:
    using BaseNotificationCounter::BaseNotificationCounter;
};

/// The customer-inquiry button's badge, and whether the button is shown at all.
class MccNotificationCounter : public BaseNotificationCounter
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ IsVisible NOTIFY visibleChanged)

public:
    explicit MccNotificationCounter(ConversationListSource *source, QObject *parent = nullptr);

    /// An inquiry session has started and there are inquiries.
    bool IsVisible() const;

signals:
    /// The session may have started or the list changed.
    void visibleChanged();

public slots:
    /// The owner calls it when the chat session's inquiry session starts or stops.
    void OnSessionChanged();
};

/// The call-history button's badge: the missed calls not seen yet.
class CallLogNotificationCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString counter READ GetCounter NOTIFY counterChanged)

public:
    using QObject::QObject;

    QString GetCounter() const;

public slots:
    /// The session's recent calls once it is signed in; null after signing out.
    void SetRecentCalls(const ks::chat::IRecentCallsPtr &recentCalls);

signals:
    void counterChanged();

private:
    ks::chat::IRecentCallsPtr m_recentCalls;
};

} // namespace ks

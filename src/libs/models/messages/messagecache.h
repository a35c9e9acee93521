#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>

#include "kschat/iconversation.h"

namespace Models {

/// The window of messages the user left in each conversation, so that reopening it rebuilds
/// the same rows without a history request.
class MessageCache : public QObject
{
    Q_OBJECT

public:
    struct CachedMessage
    {
        QString sid;
        QString localId;
        ks::chat::IMessagePtr message;
    };

    using QObject::QObject;

    /// Keeps the messages (row order) for the conversation; messages without any id are
    /// skipped, and nothing left removes the conversation's entry.
    void Store(
        const ks::chat::IConversationPtr &conversation, const ks::chat::IMessagePtrList &messages);
    bool Remove(const ks::chat::IConversationPtr &conversation);
    /// The saved messages, resolved against the conversation's own objects; empty (and the
    /// entry dropped) when one of them cannot be found any more.
    ks::chat::IMessagePtrList GetMessages(const ks::chat::IConversationPtr &conversation);
    bool Contains(const ks::chat::IConversationPtr &conversation) const
    {
        return m_entries.contains(conversation.data());
    }

public slots:
    void clear() { m_entries.clear(); }

private:
    // Keyed by the conversation object's identity; the pointer is never dereferenced.
    QHash<const ks::chat::IConversation *, QList<CachedMessage>> m_entries;
};

} // namespace Models

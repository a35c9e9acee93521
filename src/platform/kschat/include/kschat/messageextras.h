#pragma once

// What the message list needs beyond IConversation and IMessage: a page newer than a
// server id, the pinned and unavailable flags of a message and the link preview the client
// keeps with a message. Null or foreign objects give false and empty values.

#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ks::chat {

/// The link preview the client made for a message and keeps with it (stored locally only).
struct KSCHAT_EXPORT StoredLinkPreview
{
    QString url;
    QString title;
    QString description;
    /// The preview's picture as a small PNG; empty when it has none.
    QByteArray thumbnail;

    /// The largest thumbnail kept: a picture of the preview's size fits well within it.
    static constexpr int kMaxThumbnailBytes = 512 * 1024;

    friend bool operator==(const StoredLinkPreview &a, const StoredLinkPreview &b)
    {
        return a.url == b.url && a.title == b.title && a.description == b.description &&
            a.thumbnail == b.thumbnail;
    }
    friend bool operator!=(const StoredLinkPreview &a, const StoredLinkPreview &b)
    {
        return !(a == b);
    }
};

/// Pinned in its conversation, as the service last said.
KSCHAT_EXPORT bool IsMessagePinned(const IMessagePtr &message);
/// The service keeps the message but no longer gives its content (hidden history).
KSCHAT_EXPORT bool IsMessageUnavailable(const IMessagePtr &message);
/// The preview kept with the message by StoreLinkPreview; empty when none.
KSCHAT_EXPORT StoredLinkPreview GetStoredLinkPreview(const IMessagePtr &message);
/// Keeps the preview with the conversation's message (in its store, never sent); false
/// when the message is not the conversation's. A thumbnail over kMaxThumbnailBytes is not
/// kept (the preview is, without it).
KSCHAT_EXPORT bool StoreLinkPreview(const IConversationPtr &conversation,
    const IMessagePtr &message, const StoredLinkPreview &preview);
/// Inserts up to count messages newer than the server id (oldest first), then loadFinished;
/// false, and no loadFinished, when the request cannot be made (offline, loading already).
KSCHAT_EXPORT bool LoadMessagesNewer(
    const IConversationPtr &conversation, const SID &sid, int count);

} // namespace ks::chat

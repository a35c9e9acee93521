#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include "kschat/types.h"

#include <kschat/kschat_export.h>

namespace ks::chat {

/// A message list that the preview picture providers search for messages they do not find in
/// the conversation itself.
class KSCHAT_EXPORT IPreviewMessageModel
{
public:
    virtual ~IPreviewMessageModel() = default;
    /// The message with that SID and local id among the model's messages, or null.
    virtual IMessagePtr FindMessage(const QString &sid, const QString &localId) const = 0;
    /// The picture of the link preview the model shows with that message of the conversation
    /// `account`; null when none.
    virtual QImage FindLinkPicture(
        const QString &account, const QString &sid, const QString &localId) const
    {
        Q_UNUSED(account)
        Q_UNUSED(sid)
        Q_UNUSED(localId)
        return {};
    }
};

} // namespace ks::chat

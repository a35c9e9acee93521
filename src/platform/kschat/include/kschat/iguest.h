#pragma once

#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// The external visitor of a customer-inquiry conversation.
class KSCHAT_EXPORT IGuest : public QObject
{
    Q_OBJECT

public:
    ~IGuest() override = default;

    virtual QString GetAccount() const = 0;
    virtual IContactPtr GetChatContact() const = 0;
    virtual IPresencePtr GetPresence() const = 0;
    /// "chat", "fb", "tg", "vb", "vk", "wa", "avito", "mobile" or empty.
    virtual QString GetSource() const = 0;

signals:
    void changed();
    void statusChanged();
};

} // namespace ks::chat

#pragma once

#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// A user of the subscriber's company.
class KSCHAT_EXPORT IUser : public QObject
{
    Q_OBJECT

public:
    ~IUser() override = default;

    virtual qint64 GetId() const = 0;
    virtual QString GetAccount() const = 0;
    /// First and last name joined by a space.
    virtual QString GetName() const = 0;
    virtual IVCardPtr GetVCard() const = 0;
    virtual IPresencePtr GetPresence() const = 0;
    /// The presence status code; -1 without presence.
    virtual int GetStatus() const = 0;
    virtual bool IsChatAvailable() const = 0;
    virtual bool IsFavorite() const = 0;
    /// Sends the mark to the service; false when it cannot be sent.
    virtual bool SetFavorite(bool favorite) = 0;
    virtual bool IsDeleted() const = 0;
    virtual IAvatarPtr GetAvatar(int size) const = 0;

signals:
    void changed();
    void statusChanged();
    void avatarChanged();
};

} // namespace ks::chat

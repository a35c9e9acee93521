#pragma once

#include "kschat/service.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat::impl {

/// What the session's parts need of the session: requests on its connection, itself for
/// avatar objects, and the local store.
class Link : public QObject
{
    Q_OBJECT

public:
    enum Table : int { Contacts = 1, Users = 2, Rooms = 4, ProfileData = 8, All = 15 };

    using QObject::QObject;

    /// Sends a request on the signed-in connection; while offline the handler gets 401 later.
    virtual void Send(const QString &method, const QJsonObject &params, QObject *context,
        Service::ReplyHandler handler) = 0;
    virtual ISessionPtr Self() const = 0;
    virtual QString AvatarsPath() const = 0;
    virtual bool IsOnline() const = 0;
    /// The table's snapshot is to be written to the local store.
    virtual void MarkDirty(int tables) = 0;
};

} // namespace ks::chat::impl

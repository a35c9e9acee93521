#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>

namespace ks::chat {

/// A server event pushed through the session; its JSON carries "type" as decimal text.
class KSCHAT_EXPORT IEvent
{
public:
    virtual ~IEvent() = default;

    virtual int GetType() const = 0;
    virtual QJsonObject GetJson() const = 0;
};

} // namespace ks::chat

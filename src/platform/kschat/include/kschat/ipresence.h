#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

namespace ks::chat {

/// A user's presence: status code (1 offline, 3 online, 7 away, 8 occupied), last-seen time
/// and free text.
class KSCHAT_EXPORT IPresence : public QObject
{
    Q_OBJECT

public:
    ~IPresence() override = default;

    virtual int GetStatus() const = 0;
    virtual QDateTime GetDateTime() const = 0;
    virtual QString GetText() const = 0;

signals:
    void changed();
};

} // namespace ks::chat

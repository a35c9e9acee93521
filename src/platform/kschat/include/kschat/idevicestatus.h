#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

namespace ks::chat {

/// Presence of a device: 1 offline, 3 online, 7 and 77 away, 8 occupied.
class KSCHAT_EXPORT IDeviceStatus : public QObject
{
    Q_OBJECT

public:
    ~IDeviceStatus() override = default;

    virtual int GetStatus() const = 0;
    virtual QDateTime GetTimestamp() const = 0;

signals:
    void changed();
};

} // namespace ks::chat

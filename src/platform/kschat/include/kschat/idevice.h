#pragma once

#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// A device on which the user's profile is signed in.
class KSCHAT_EXPORT IDevice : public QObject
{
    Q_OBJECT

public:
    ~IDevice() override = default;

    virtual QString GetId() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetModel() const = 0;
    virtual QString GetAddress() const = 0;
    virtual QString GetLocation() const = 0;
    /// This client's own device.
    virtual bool IsCurrent() const = 0;
    virtual IDeviceStatusPtr GetStatus() const = 0;

signals:
    void changed();
    void statusChanged();
};

} // namespace ks::chat

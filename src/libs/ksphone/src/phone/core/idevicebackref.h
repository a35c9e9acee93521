#pragma once

#include <QtCore/QSharedPointer>

namespace KUA {
class IDevice;
}

namespace ks::phone {

/// Hands back the user-agent device an engine device wraps.
class IDeviceBackRef
{
public:
    virtual QSharedPointer<KUA::IDevice> GetUserAgentDevice() const = 0;

protected:
    ~IDeviceBackRef() = default;
};

} // namespace ks::phone

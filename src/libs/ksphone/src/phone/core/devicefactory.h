#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include "phone/phonetypes.h"

namespace KUA {
class IDevice;
}

namespace ks::phone {

/// Wraps a user-agent device in the engine wrapper of its kind: audio input, audio output,
/// video capture, video render, then any other audio device. Null for anything else.
class DeviceFactory
{
public:
    static IDevicePtr Wrap(const QSharedPointer<KUA::IDevice> &device);
    static QList<IDevicePtr> WrapAll(const QList<QSharedPointer<KUA::IDevice>> &devices);
};

} // namespace ks::phone

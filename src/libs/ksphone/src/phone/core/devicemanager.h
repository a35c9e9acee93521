#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/idevicemanager.h"

namespace KUA {
class IDevice;
class IDeviceManager;
} // namespace KUA

namespace ks::phone {

/// A user-agent device manager; its device notices become engine devices. The notices may
/// come from a stack thread: the automatic connections queue them to this object's thread.
class DeviceManager final : public IDeviceManager
{
    Q_OBJECT

public:
    static QSharedPointer<IDeviceManager> Create(QSharedPointer<KUA::IDeviceManager> manager);

    QList<IDevicePtr> GetDevices(int type) override;
    QList<QSharedPointer<ICodec>> GetCodecs(int type) override;
    void Refresh() override;
    IDevicePtr GetDefaultDevice(int type) override;
    QList<IDevicePtr> CloneDevices(const QList<IDevicePtr> &devices) override;
    IDevicePtr GetSecondaryDevice(int type) override;

private:
    explicit DeviceManager(QSharedPointer<KUA::IDeviceManager> manager);

    QSharedPointer<KUA::IDeviceManager> m_manager;
};

} // namespace ks::phone

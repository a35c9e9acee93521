#include "phone/core/devicemanager.h"

#include "phone/core/codec.h"
#include "phone/core/devicefactory.h"
#include "useragent/media/icodec.h"
#include "useragent/media/idevice.h"
#include "useragent/media/idevicemanager.h"

namespace ks::phone {

QSharedPointer<IDeviceManager> DeviceManager::Create(QSharedPointer<KUA::IDeviceManager> manager)
{
    if (!manager)
        return {};
    return QSharedPointer<IDeviceManager>(new DeviceManager(std::move(manager)));
}

DeviceManager::DeviceManager(QSharedPointer<KUA::IDeviceManager> manager)
    : m_manager(std::move(manager))
{
    connect(m_manager.data(), &KUA::IDeviceManager::deviceListChanged, this,
        &DeviceManager::deviceListChanged);
    connect(m_manager.data(), &KUA::IDeviceManager::deviceAttached, this,
        [this](const QSharedPointer<KUA::IDevice> &device) {
            emit deviceAttached(DeviceFactory::Wrap(device));
        });
    connect(m_manager.data(), &KUA::IDeviceManager::deviceRemoved, this,
        [this](const QSharedPointer<KUA::IDevice> &device) {
            emit deviceRemoved(DeviceFactory::Wrap(device));
        });
}

QList<IDevicePtr> DeviceManager::GetDevices(int type)
{
    return DeviceFactory::WrapAll(m_manager->GetDevices(type));
}

QList<QSharedPointer<ICodec>> DeviceManager::GetCodecs(int type)
{
    QList<QSharedPointer<ICodec>> codecs;
    for (const auto &codec : m_manager->GetCodecs(type)) {
        if (codec)
            codecs.append(QSharedPointer<ICodec>(new Codec(codec)));
    }
    return codecs;
}

void DeviceManager::Refresh()
{
    m_manager->Refresh();
}

IDevicePtr DeviceManager::GetDefaultDevice(int type)
{
    return DeviceFactory::Wrap(m_manager->GetDefaultDevice(type));
}

QList<IDevicePtr> DeviceManager::CloneDevices(const QList<IDevicePtr> &devices)
{
    QList<IDevicePtr> clones;
    clones.reserve(devices.size());
    for (const auto &device : devices)
        clones.append(device ? device->Clone() : IDevicePtr());
    return clones;
}

IDevicePtr DeviceManager::GetSecondaryDevice(int type)
{
    return DeviceFactory::Wrap(m_manager->GetSecondaryDevice(type));
}

} // namespace ks::phone

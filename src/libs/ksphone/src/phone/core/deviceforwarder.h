#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/devicefactory.h"
#include "phone/core/idevicebackref.h"
#include "phone/core/peekmeter.h"
#include "useragent/media/iaudiodevice.h"

namespace ks::phone {

/// The IDevice operations of every device wrapper: each forwards to the held user-agent
/// device. Interface is the engine interface, Kua the user-agent kind held.
template<class Interface, class Kua>
class DeviceForwarder : public Interface, public IDeviceBackRef
{
public:
    explicit DeviceForwarder(QSharedPointer<Kua> device)
        : m_device(std::move(device))
    {
    }

    QString GetId() override { return m_device->GetId(); }
    QString GetName() override { return m_device->GetName(); }
    int GetIndex() override { return m_device->GetIndex(); }
    bool IsDefault() override { return m_device->IsDefault(); }
    int SetDefault() override { return m_device->SetDefault(); }
    bool QueryDeviceFlagA() override { return m_device->QueryDeviceFlagA(); }
    bool IsWaveMapper() override { return m_device->IsWaveMapper(); }
    IDevicePtr Clone() override { return DeviceFactory::Wrap(m_device->Clone()); }
    bool QueryDeviceFlagB() override { return m_device->QueryDeviceFlagB(); }

    QSharedPointer<KUA::IDevice> GetUserAgentDevice() const override { return m_device; }

protected:
    const QSharedPointer<Kua> m_device;
};

/// Adds the IAudioDevice operations.
template<class Interface, class Kua>
class AudioForwarder : public DeviceForwarder<Interface, Kua>
{
public:
    using DeviceForwarder<Interface, Kua>::DeviceForwarder;

    double GetVolume() override { return this->m_device->GetVolume(); }
    void SetVolume(double volume) override { this->m_device->SetVolume(volume); }
    int GetLevel() override { return this->m_device->GetLevel(); }
    QSharedPointer<IPeekMeter> GetPeekMeter() override
    {
        return PeekMeter::Create(this->m_device->GetPeekMeter());
    }
    bool IsSecondaryDefault() override { return this->m_device->IsSecondaryDefault(); }
    int SetSecondaryDefault() override { return this->m_device->SetSecondaryDefault(); }
    int QueryAudioValue() override { return this->m_device->QueryAudioValue(); }
    bool QueryAudioFlagA() override { return this->m_device->QueryAudioFlagA(); }
    bool QueryAudioFlagB() override { return this->m_device->QueryAudioFlagB(); }
};

} // namespace ks::phone

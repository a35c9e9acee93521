#pragma once

#include "useragent/media/cdevice.h"
#include "useragent/media/devicedelegate.h"
#include "useragent/media/iaudiodevice.h"

namespace KUA {

/// A plain audio device; also the audio member of input and output devices, which
/// carries out the audio operations on the held pointer.
class KUA_EXPORT CAudioDevice : public DeviceDelegate<IAudioDevice, CDevice>
{
    Q_OBJECT

public:
    explicit CAudioDevice(KavroSIP::IReference *device);

    bool IsWaveMapper() override;
    IDevicePtr Clone() override;
    double GetVolume() override;
    void SetVolume(double volume) override;
    int GetLevel() override;
    IPeekMeterPtr GetPeekMeter() override;
    bool IsSecondaryDefault() override;
    int SetSecondaryDefault() override;
    int QueryAudioValue() override;
    bool QueryAudioFlagA() override;
    bool QueryAudioFlagB() override;
    // The input forwarders; only the input device exposes them.
    virtual void SetInputValue(double value);
    virtual double GetInputValueA();
    virtual bool QueryInputFlag();
    virtual double GetInputValueB();

private:
    KavroSIP::IAudioDevice *Audio() const;
};

/// Passes the audio operations of an input or output device to its audio member; the
/// level meter measures the outer device.
template<class Interface>
class AudioDelegate : public DeviceDelegate<Interface, CAudioDevice>
{
public:
    using DeviceDelegate<Interface, CAudioDevice>::DeviceDelegate;

    double GetVolume() override { return this->m_member.GetVolume(); }
    void SetVolume(double volume) override { this->m_member.SetVolume(volume); }
    int GetLevel() override { return this->m_member.GetLevel(); }
    IPeekMeterPtr GetPeekMeter() override;
    bool IsSecondaryDefault() override { return this->m_member.IsSecondaryDefault(); }
    int SetSecondaryDefault() override { return this->m_member.SetSecondaryDefault(); }
    int QueryAudioValue() override { return this->m_member.QueryAudioValue(); }
    bool QueryAudioFlagA() override { return this->m_member.QueryAudioFlagA(); }
    bool QueryAudioFlagB() override { return this->m_member.QueryAudioFlagB(); }
};

/// A new level meter over an audio device.
KUA_EXPORT IPeekMeterPtr CreatePeekMeter(IAudioDevice *device);

template<class Interface>
IPeekMeterPtr AudioDelegate<Interface>::GetPeekMeter()
{
    return CreatePeekMeter(this);
}

} // namespace KUA

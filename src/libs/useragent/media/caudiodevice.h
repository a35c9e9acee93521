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

/// A new level meter over an audio device.
KUA_EXPORT IPeekMeterPtr CreatePeekMeter(IAudioDevice *device);

} // namespace KUA

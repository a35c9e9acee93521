#pragma once

#include "useragent/media/caudiodevice.h"

namespace KUA {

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

template<class Interface>
IPeekMeterPtr AudioDelegate<Interface>::GetPeekMeter()
{
    return CreatePeekMeter(this);
}

} // namespace KUA

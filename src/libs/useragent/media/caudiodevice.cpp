#include "useragent/media/caudiodevice.h"

#include "KavroSIP/codes.h"
#include "useragent/media/cpeekmeter.h"

namespace KUA {

IPeekMeterPtr CreatePeekMeter(IAudioDevice *device)
{
    return IPeekMeterPtr(new CPeekMeter(device));
}

CAudioDevice::CAudioDevice(KavroSIP::IReference *device)
    : DeviceDelegate(device)
{
}

KavroSIP::IAudioDevice *CAudioDevice::Audio() const
{
    return static_cast<KavroSIP::IAudioDevice *>(StackDevice());
}

bool CAudioDevice::IsWaveMapper()
{
    return GetName().compare(QLatin1String("Wave mapper"), Qt::CaseInsensitive) == 0;
}

IDevicePtr CAudioDevice::Clone()
{
    return CloneDevice<CAudioDevice>(*this);
}

double CAudioDevice::GetVolume()
{
    return Audio() ? Audio()->GetVolume() : 0.0;
}

void CAudioDevice::SetVolume(double volume)
{
    if (Audio())
        Audio()->SetVolume(volume);
}

int CAudioDevice::GetLevel()
{
    return Audio() ? Audio()->GetLevel() : 0;
}

IPeekMeterPtr CAudioDevice::GetPeekMeter()
{
    return CreatePeekMeter(this);
}

bool CAudioDevice::IsSecondaryDefault()
{
    return Audio() && Audio()->IsSecondaryDefault();
}

int CAudioDevice::SetSecondaryDefault()
{
    return Audio() ? Audio()->SetSecondaryDefault() : KavroSIP::Result::NoMediaObject;
}

int CAudioDevice::QueryAudioValue()
{
    return Audio() ? Audio()->QueryAudioValue() : 0;
}

bool CAudioDevice::QueryAudioFlagA()
{
    return Audio() && Audio()->QueryAudioFlagA();
}

bool CAudioDevice::QueryAudioFlagB()
{
    return Audio() && Audio()->QueryAudioFlagB();
}

void CAudioDevice::SetInputValue(double value)
{
    if (Audio())
        Audio()->SetInputValue(value);
}

double CAudioDevice::GetInputValueA()
{
    return Audio() ? Audio()->GetInputValueA() : 0.0;
}

bool CAudioDevice::QueryInputFlag()
{
    return Audio() && Audio()->QueryInputFlag();
}

double CAudioDevice::GetInputValueB()
{
    return Audio() ? Audio()->GetInputValueB() : 0.0;
}

} // namespace KUA

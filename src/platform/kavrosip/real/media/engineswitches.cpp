/*
 * Keeps each media switch in its own atomic, so getters and setters on different threads need no
 * lock. The two setters with a range check it before they store, so a refused value leaves the
 * switch as it was. The calls for other programs' volume and the device manager keep no state:
 * they look at their arguments at most and answer.
 */
#include "real/media/engineswitches.h"

#include "KavroSIP/codes.h"

namespace KavroSIP::Real {

EngineSwitches::EngineSwitches()
    : RefObject("EngineSwitches")
{
}

IReference *EngineSwitches::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::MediaSettings))
        return Give<IMediaSettings>();
    if (SameIid(iid, Iid::MediaSettings2))
        return Give<IMediaSettings2>();
    if (SameIid(iid, Iid::VolumeControl))
        return Give<IVolumeControl>();
    return nullptr;
}

int EngineSwitches::SetVoiceActivityDetection(uint8_t on)
{
    // Any nonzero value is stored as 1, so a caller that sets 5 reads back 1.
    m_vad.store(on ? 1 : 0);
    return Result::Ok;
}

int EngineSwitches::SetComfortNoise(uint8_t on)
{
    m_comfortNoise.store(on ? 1 : 0);
    return Result::Ok;
}

int EngineSwitches::SetJitterBuffer(int value)
{
    // -1 asks for the adaptive buffer; any other value is a fixed size.
    if (value < -1)
        return Result::InvalidArgument;
    m_jitterBuffer.store(value);
    return Result::Ok;
}

int EngineSwitches::SetDtmfPayloadType(uint8_t value)
{
    // Dynamic payload types only.
    if (value < 96 || value > 127)
        return Result::InvalidArgument;
    m_dtmfPayloadType.store(value);
    return Result::Ok;
}

int EngineSwitches::SetGainControl(uint8_t on)
{
    m_gainControl.store(on ? 1 : 0);
    return Result::Ok;
}

int EngineSwitches::Call()
{
    return Result::Ok;
}

int EngineSwitches::DecreaseOtherVolumes()
{
    return Result::Ok;
}

int EngineSwitches::RestoreOtherVolumes()
{
    return Result::Ok;
}

int EngineSwitches::SetDecreaseLevel(float level)
{
    // The level is checked but not kept; both ends pass, so 0 and 1 are accepted and 1.5 is
    // refused.
    return level < 0.0f || level > 1.0f ? Result::InvalidArgument : Result::Ok;
}

NoDevices::NoDevices()
    : RefObject("DeviceManager")
{
}

IReference *NoDevices::QueryInterface(const char *)
{
    return nullptr;
}

int NoDevices::AddPlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    // The handler is not stored, so there is no reference to drop when it is removed.
    return handler ? Result::Ok : Result::InvalidArgument;
}

int NoDevices::RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler)
{
    return handler ? Result::Ok : Result::InvalidArgument;
}

int NoDevices::Rescan()
{
    return Result::Ok;
}

} // namespace KavroSIP::Real

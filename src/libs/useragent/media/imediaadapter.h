#pragma once

#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// The door to the stack's media engine.
class KUA_EXPORT IMediaAdapter : public IUnknown
{
    Q_OBJECT

public:
    virtual IDeviceManagerPtr GetAudioDeviceManager() = 0;
    virtual IDeviceManagerPtr GetVideoDeviceManager() = 0;
    virtual IVolumeControlPtr GetVolumeControl() = 0;
    virtual int EnableEchoCancellation(bool on) = 0;
    virtual bool IsEchoCancellationEnabled() = 0;
    virtual int SetVoiceActivityDetectionFlag(bool on) = 0;
    virtual bool GetVoiceActivityDetectionFlag() = 0;
    virtual int SetComfortNoiseFlag(bool on) = 0;
    virtual bool GetComfortNoiseFlag() = 0;
    virtual int SetJitterBufferValue(int value) = 0;
    virtual int GetJitterBufferValue() = 0;
    virtual int SetDtmfPayloadTypeValue(quint8 payloadType) = 0;
    virtual quint8 GetDtmfPayloadTypeValue() = 0;
    virtual int SetAutomaticGainControlFlag(bool on) = 0;
    virtual bool GetAutomaticGainControlFlag() = 0;
    virtual void SetMediaOptionFlag(bool on) = 0;
};

} // namespace KUA

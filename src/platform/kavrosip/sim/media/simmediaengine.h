#pragma once

#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// The media engine of one running core: its two device managers, the engine switches
/// (kept in the media world) and the volume control of other applications.
class SimMediaEngine final
    : public RefObject<IMediaEngine, IMediaSettings, IMediaSettings2, IVolumeControl>
{
public:
    SimMediaEngine();

    IReference *QueryInterface(const char *iid) override;

    IDeviceManager *GetAudioDeviceManager() override;
    IDeviceManager *GetVideoDeviceManager() override;
    int SwitchOn(int mode) override;
    int SwitchOff() override;

    uint8_t GetEchoCancellation() override;
    int SetVoiceActivityDetection(uint8_t on) override;
    uint8_t GetVoiceActivityDetection() override;

    int SetComfortNoise(uint8_t on) override;
    uint8_t GetComfortNoise() override;
    int SetJitterBuffer(int value) override;
    int GetJitterBuffer() override;
    int SetDtmfPayloadType(uint8_t value) override;
    uint8_t GetDtmfPayloadType() override;
    int SetGainControl(uint8_t on) override;
    uint8_t GetGainControl() override;
    void SetMediaOption(uint8_t on) override;

    int Call() override;
    int DecreaseOtherVolumes() override;
    int RestoreOtherVolumes() override;
    int SetDecreaseLevel(float level) override;

private:
    CSmartReference<IDeviceManager> m_audio;
    CSmartReference<IDeviceManager> m_video;
};

} // namespace KavroSIP::Sim

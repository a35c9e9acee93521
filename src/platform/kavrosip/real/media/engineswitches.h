#pragma once

#include <atomic>

#include "KavroSIP/media.h"
#include "base/object.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The engine switches, the volume control of other programs and the video device manager of
/// a network engine that stands in front of no other engine. Each call takes the switches as
/// they stand when it begins (RealCore::Voice, its DTMF payload type); the volume control
/// leaves other programs alone and there are no video devices.
class KVSIP_API EngineSwitches final
    : public RefObject<IMediaSettings, IMediaSettings2, IVolumeControl>
{
public:
    EngineSwitches();

    IReference *QueryInterface(const char *iid) override;

    void SetEchoCancellation(bool on) { m_echoCancellation.store(on); }
    uint8_t GetEchoCancellation() override { return m_echoCancellation.load() ? 1 : 0; }
    int SetVoiceActivityDetection(uint8_t on) override;
    uint8_t GetVoiceActivityDetection() override { return m_vad.load(); }

    int SetComfortNoise(uint8_t on) override;
    uint8_t GetComfortNoise() override { return m_comfortNoise.load(); }
    int SetJitterBuffer(int value) override;
    int GetJitterBuffer() override { return m_jitterBuffer.load(); }
    int SetDtmfPayloadType(uint8_t value) override;
    uint8_t GetDtmfPayloadType() override { return m_dtmfPayloadType.load(); }
    int SetGainControl(uint8_t on) override;
    uint8_t GetGainControl() override { return m_gainControl.load(); }
    void SetMediaOption(uint8_t) override { }

    int Call() override;
    int DecreaseOtherVolumes() override;
    int RestoreOtherVolumes() override;
    int SetDecreaseLevel(float level) override;

private:
    std::atomic<bool> m_echoCancellation { false };
    std::atomic<uint8_t> m_vad { 1 };
    std::atomic<uint8_t> m_comfortNoise { 1 };
    std::atomic<int> m_jitterBuffer { 60 };
    std::atomic<uint8_t> m_dtmfPayloadType { 101 };
    std::atomic<uint8_t> m_gainControl { 1 };
};

/// A device manager with no devices and no codecs.
class KVSIP_API NoDevices final : public RefObject<IDeviceManager>
{
public:
    NoDevices();

    IReference *QueryInterface(const char *iid) override;
    int AddPlugAndPlayHandler(IPlugAndPlayHandler *handler) override;
    int RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler) override;
    int GetDeviceCount() override { return 0; }
    IReference *GetDevice(int) override { return nullptr; }
    int GetCodecCount() override { return 0; }
    ICodec *GetCodec(int) override { return nullptr; }
    int Rescan() override;
};

} // namespace KavroSIP::Real

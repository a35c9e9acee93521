#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/imediaadapter.h"

namespace KUA {

/// The door to the stack's media engine: device managers, volume control and switches.
class KUA_EXPORT CMediaAdapter : public IMediaAdapter
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the engine (may be null).
    explicit CMediaAdapter(KavroSIP::IReference *engine);
    ~CMediaAdapter() override;

    IDeviceManagerPtr GetAudioDeviceManager() override;
    IDeviceManagerPtr GetVideoDeviceManager() override;
    IVolumeControlPtr GetVolumeControl() override;
    int EnableEchoCancellation(bool on) override;
    bool IsEchoCancellationEnabled() override;
    int SetVoiceActivityDetectionFlag(bool on) override;
    bool GetVoiceActivityDetectionFlag() override;
    int SetComfortNoiseFlag(bool on) override;
    bool GetComfortNoiseFlag() override;
    int SetJitterBufferValue(int value) override;
    int GetJitterBufferValue() override;
    int SetDtmfPayloadTypeValue(quint8 payloadType) override;
    quint8 GetDtmfPayloadTypeValue() override;
    int SetAutomaticGainControlFlag(bool on) override;
    bool GetAutomaticGainControlFlag() override;
    void SetMediaOptionFlag(bool on) override;

private:
    /// Runs op on the engine's settings interface S, or answers fallback without it.
    template<class S, class R, class Op>
    R WithSettings(R fallback, Op op);

    KavroSIP::IMediaEngine *m_engine;
};

} // namespace KUA

#pragma once

// Stand-ins for the media side: a stack media engine behind the media seam and the
// user-agent media objects behind the media hooks, recording what they are asked.

#include <QtCore/QStringList>

#include "KavroSIP/mediaseam.h"
#include "base/object.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/itonegenerator.h"
#include "useragent/media/ivolumecontrol.h"
#include "useragent/media/mediahooks.h"

namespace uatest {

/// A counted stack object standing for the media engine.
class FakeEngine final : public KavroSIP::RefObject<KavroSIP::IReference>
{
public:
    FakeEngine()
        : RefObject("FakeEngine")
    {
    }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }
};

class FakeProvider final : public KavroSIP::IMediaProvider
{
public:
    int engines = 0;
    KavroSIP::IReference *CreateEngine(KavroSIP::ICore *, const KavroSIP::CoreConfig &) override
    {
        ++engines;
        return new FakeEngine();
    }
    KavroSIP::IReference *QueryCallInterface(KavroSIP::ICall *, const char *) override
    {
        return nullptr;
    }
    KavroSIP::IReference *GetCallVideoWindow(KavroSIP::ICall *) override { return nullptr; }
};

class FakeToneGenerator final : public KUA::IToneGenerator
{
public:
    QList<int> played; // -1 for Stop
    int PlayTone(int tone) override
    {
        played.append(tone);
        return 0;
    }
    int PlayDTMF(const QString &) override { return 0; }
    int Stop() override
    {
        played.append(-1);
        return 0;
    }
    int Last() const { return played.isEmpty() ? -2 : played.last(); }
};

class FakeVolumeControl final : public KUA::IVolumeControl
{
public:
    int result = 0;
    float level = -1;
    int decreases = 0, restores = 0;
    int VolumeControlCall() override { return result; }
    int DecreaseOtherVolumes() override
    {
        ++decreases;
        return result;
    }
    int RestoreOtherVolumes() override
    {
        ++restores;
        return result;
    }
    int SetOtherVolumesDecreaseLevel(float value) override
    {
        if (result == 0)
            level = value;
        return result;
    }
};

class FakeDeviceManager final : public KUA::IDeviceManager
{
public:
    KUA::IDeviceList GetDevices(KUA::DeviceType) override { return {}; }
    QList<KUA::ICodecPtr> GetCodecs(int) override { return {}; }
    void Refresh() override { }
    KUA::IDevicePtr GetDefaultDevice(KUA::DeviceType) override { return {}; }
    KUA::IDeviceList CloneDevices(const KUA::IDeviceList &devices) override { return devices; }
    KUA::IDevicePtr GetSecondaryDevice(KUA::DeviceType) override { return {}; }
    void ListChanged() { emit deviceListChanged(); }
};

/// A media adapter whose switches answer `result` and remember what they were told.
class FakeMediaAdapter final : public KUA::IMediaAdapter
{
public:
    int result = 0;
    bool echo = false, vad = true, comfortNoise = true, gainControl = true, mediaOption = false;
    int jitter = 40;
    quint8 payloadType = 101;
    QSharedPointer<FakeVolumeControl> volume;
    QSharedPointer<FakeDeviceManager> audioManager;

    KUA::IDeviceManagerPtr GetAudioDeviceManager() override { return audioManager; }
    KUA::IDeviceManagerPtr GetVideoDeviceManager() override { return {}; }
    KUA::IVolumeControlPtr GetVolumeControl() override { return volume; }
    int EnableEchoCancellation(bool on) override { return Set(echo, on); }
    bool IsEchoCancellationEnabled() override { return echo; }
    int SetVoiceActivityDetectionFlag(bool on) override { return Set(vad, on); }
    bool GetVoiceActivityDetectionFlag() override { return vad; }
    int SetComfortNoiseFlag(bool on) override { return Set(comfortNoise, on); }
    bool GetComfortNoiseFlag() override { return comfortNoise; }
    int SetJitterBufferValue(int value) override { return Set(jitter, value); }
    int GetJitterBufferValue() override { return jitter; }
    int SetDtmfPayloadTypeValue(quint8 value) override { return Set(payloadType, value); }
    quint8 GetDtmfPayloadTypeValue() override { return payloadType; }
    int SetAutomaticGainControlFlag(bool on) override { return Set(gainControl, on); }
    bool GetAutomaticGainControlFlag() override { return gainControl; }
    void SetMediaOptionFlag(bool on) override { mediaOption = on; }

private:
    template<class T>
    int Set(T &field, T value)
    {
        if (result == 0)
            field = value;
        return result;
    }
};

/// Installs the fake engine and a hook that hands out one shared fake adapter; undoes both.
class MediaScope
{
public:
    MediaScope()
        : adapter(new FakeMediaAdapter())
    {
        m_previousProvider = KavroSIP::SetMediaProvider(&provider);
        KUA::MediaHooks hooks;
        hooks.mediaAdapter = [this](KavroSIP::IReference *engine) {
            ++wrapped;
            lastEngine = engine;
            return KUA::IMediaAdapterPtr(adapter);
        };
        m_previousHooks = KUA::SetMediaHooks(hooks);
    }
    ~MediaScope()
    {
        KUA::SetMediaHooks(m_previousHooks);
        KavroSIP::SetMediaProvider(m_previousProvider);
    }

    FakeProvider provider;
    QSharedPointer<FakeMediaAdapter> adapter;
    int wrapped = 0;
    KavroSIP::IReference *lastEngine = nullptr;

private:
    KavroSIP::IMediaProvider *m_previousProvider = nullptr;
    KUA::MediaHooks m_previousHooks;
};

/// Audio devices: the default answer of SetDefault is configurable, calls are counted.
template<class Interface>
class FakeAudioDevice : public Interface
{
public:
    explicit FakeAudioDevice(const QString &name = QStringLiteral("Speakers"))
        : m_name(name)
    {
    }
    int setDefaultResult = 0;
    int setDefaultCalls = 0, setSecondaryCalls = 0;

    QString GetId() override { return m_name; }
    QString GetName() override { return m_name; }
    int GetIndex() override { return 0; }
    bool IsDefault() override { return setDefaultCalls > 0; }
    int SetDefault() override
    {
        ++setDefaultCalls;
        return setDefaultResult;
    }
    bool QueryDeviceFlagA() override { return false; }
    bool IsWaveMapper() override { return false; }
    KUA::IDevicePtr Clone() override { return {}; }
    bool QueryDeviceFlagB() override { return false; }
    double GetVolume() override { return 0.5; }
    void SetVolume(double) override { }
    int GetLevel() override { return 0; }
    KUA::IPeekMeterPtr GetPeekMeter() override { return {}; }
    bool IsSecondaryDefault() override { return setSecondaryCalls > 0; }
    int SetSecondaryDefault() override
    {
        ++setSecondaryCalls;
        return setDefaultResult;
    }
    int QueryAudioValue() override { return 0; }
    bool QueryAudioFlagA() override { return false; }
    bool QueryAudioFlagB() override { return false; }

private:
    QString m_name;
};

class FakeOutputDevice final : public FakeAudioDevice<KUA::IAudioOutputDevice>
{
public:
    using FakeAudioDevice::FakeAudioDevice;
    QSharedPointer<FakeToneGenerator> generator { new FakeToneGenerator() };
    KUA::IPlayerPtr CreatePlayer() override { return {}; }
    KUA::IPlayerPtr StartPlaying(const QString &, const KUA::PlayOptions *) override { return {}; }
    KUA::IPlayerPtr StartPlaying(const QStringList &, const KUA::PlayOptions *) override
    {
        return {};
    }
    KUA::IToneGeneratorPtr CreateToneGenerator() override { return generator; }
};

class FakeInputDevice final : public FakeAudioDevice<KUA::IAudioInputDevice>
{
public:
    using FakeAudioDevice::FakeAudioDevice;
    KUA::IRecorderPtr CreateRecorder() override { return {}; }
    KUA::IRecorderPtr StartRecording(const QString &, const KUA::RecordOptions *) override
    {
        return {};
    }
    void SetInputValue(double) override { }
    double GetInputValueA() override { return 0; }
    bool QueryInputFlag() override { return false; }
    double GetInputValueB() override { return 0; }
};

/// A device of no audio kind.
class FakePlainDevice final : public KUA::IDevice
{
public:
    QString GetId() override { return QStringLiteral("plain"); }
    QString GetName() override { return QStringLiteral("plain"); }
    int GetIndex() override { return 0; }
    bool IsDefault() override { return false; }
    int SetDefault() override { return 0; }
    bool QueryDeviceFlagA() override { return false; }
    bool IsWaveMapper() override { return false; }
    KUA::IDevicePtr Clone() override { return {}; }
    bool QueryDeviceFlagB() override { return false; }
};

} // namespace uatest

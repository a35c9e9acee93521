#include "sim/media/simmediaengine.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simdevicemanager.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

/// Sets a switch unless a failure of "media.settings" is injected.
template<class T, class V>
int Store(T &field, V value)
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("settings"))
        return failure;
    field = static_cast<T>(value);
    return Result::Ok;
}

template<class T>
T Read(const T &field)
{
    Lock lock(World::Get().Mutex());
    return field;
}

Test::MediaSnapshot &Settings()
{
    return Media().settings;
}

} // namespace

SimMediaEngine::SimMediaEngine()
    : RefObject("MediaEngine")
    , m_audio(CSmartReference<IDeviceManager>::Adopt(new SimDeviceManager(Test::Medium::Audio)))
    , m_video(CSmartReference<IDeviceManager>::Adopt(new SimDeviceManager(Test::Medium::Video)))
{
    Lock lock(World::Get().Mutex());
    ++Settings().engines;
}

IReference *SimMediaEngine::QueryInterface(const char *iid)
{
    if (World::Get().IsHidden(iid))
        return nullptr;
    if (SameIid(iid, Iid::MediaSettings))
        return Give<IMediaSettings>();
    if (SameIid(iid, Iid::MediaSettings2))
        return Give<IMediaSettings2>();
    if (SameIid(iid, Iid::VolumeControl))
        return Give<IVolumeControl>();
    return nullptr;
}

IDeviceManager *SimMediaEngine::GetAudioDeviceManager()
{
    CSmartReference<IDeviceManager> manager = m_audio;
    return manager.Detach();
}

IDeviceManager *SimMediaEngine::GetVideoDeviceManager()
{
    CSmartReference<IDeviceManager> manager = m_video;
    return manager.Detach();
}

int SimMediaEngine::SwitchOn(int mode)
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("switch"))
        return failure;
    Settings().echoCancellation = true;
    Settings().echoMode = mode;
    ++Settings().echoSwitches;
    return Result::Ok;
}

int SimMediaEngine::SwitchOff()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("switch"))
        return failure;
    Settings().echoCancellation = false;
    ++Settings().echoSwitches;
    return Result::Ok;
}

uint8_t SimMediaEngine::GetEchoCancellation()
{
    return Read(Settings().echoCancellation) ? 1 : 0;
}

int SimMediaEngine::SetVoiceActivityDetection(uint8_t on)
{
    return Store(Settings().voiceActivityDetection, on != 0);
}

uint8_t SimMediaEngine::GetVoiceActivityDetection()
{
    return Read(Settings().voiceActivityDetection) ? 1 : 0;
}

int SimMediaEngine::SetComfortNoise(uint8_t on)
{
    return Store(Settings().comfortNoise, on != 0);
}

uint8_t SimMediaEngine::GetComfortNoise()
{
    return Read(Settings().comfortNoise) ? 1 : 0;
}

int SimMediaEngine::SetJitterBuffer(int value)
{
    // -1 asks for the adaptive buffer; any other value is a fixed size.
    if (value < -1)
        return Result::InvalidArgument;
    return Store(Settings().jitterBuffer, value);
}

int SimMediaEngine::GetJitterBuffer()
{
    return Read(Settings().jitterBuffer);
}

int SimMediaEngine::SetDtmfPayloadType(uint8_t value)
{
    // Dynamic payload types only.
    if (value < 96 || value > 127)
        return Result::InvalidArgument;
    return Store(Settings().dtmfPayloadType, value);
}

uint8_t SimMediaEngine::GetDtmfPayloadType()
{
    return Read(Settings().dtmfPayloadType);
}

int SimMediaEngine::SetGainControl(uint8_t on)
{
    return Store(Settings().gainControl, on != 0);
}

uint8_t SimMediaEngine::GetGainControl()
{
    return Read(Settings().gainControl) ? 1 : 0;
}

void SimMediaEngine::SetMediaOption(uint8_t on)
{
    Lock lock(World::Get().Mutex());
    Settings().mediaOption = on != 0;
}

int SimMediaEngine::Call()
{
    Lock lock(World::Get().Mutex());
    ++Settings().volumeCalls;
    return MediaFailure("volume");
}

int SimMediaEngine::DecreaseOtherVolumes()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("volume"))
        return failure;
    ++Settings().decreases;
    return Result::Ok;
}

int SimMediaEngine::RestoreOtherVolumes()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("volume"))
        return failure;
    ++Settings().restores;
    return Result::Ok;
}

int SimMediaEngine::SetDecreaseLevel(float level)
{
    if (level < 0.0f || level > 1.0f)
        return Result::InvalidArgument;
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("volume"))
        return failure;
    Settings().decreaseLevel = level;
    return Result::Ok;
}

} // namespace KavroSIP::Sim

/*
 * Holds one counted reference on the media engine and turns the adapter's calls into calls on it,
 * by two routes. Device managers and the echo cancellation switch go to the engine directly, while
 * volume control and the settings first query the engine for a further interface on each call. If
 * the engine or that interface is missing, setters that return a code answer NoMedia and getters
 * answer a fixed fallback or an empty pointer.
 */
#include "useragent/media/cmediaadapter.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "useragent/media/caudiodevicemanager.h"
#include "useragent/media/cvideodevicemanager.h"
#include "useragent/media/cvolumecontrol.h"

namespace KUA {

namespace {

constexpr int NoMedia = KavroSIP::Result::NoMediaObject;
// What the payload type reads as without an engine: neither 0 nor 1.
constexpr quint8 NoPayloadType = 96;

// The engine returns the manager with a reference that belongs to the caller. It is released only
// after the wrapper is built, so the manager stays referenced while the wrapper's constructor
// runs; a null manager gives an empty pointer.
template<class Manager>
IDeviceManagerPtr WrapManager(KavroSIP::IDeviceManager *manager)
{
    if (!manager)
        return {};
    IDeviceManagerPtr wrapper(new Manager(manager));
    manager->Release();
    return wrapper;
}

} // namespace

// The cast is unchecked, so the reference passed in must really point to an IMediaEngine.
CMediaAdapter::CMediaAdapter(KavroSIP::IReference *engine)
    : m_engine(static_cast<KavroSIP::IMediaEngine *>(engine))
{
    if (m_engine)
        m_engine->AddRef();
}

CMediaAdapter::~CMediaAdapter()
{
    if (m_engine)
        m_engine->Release();
}

// S is named by the caller, R comes from the fallback, and the result of op is cast to it: false
// makes the answer a bool, NoPayloadType a quint8. The queried reference is held until op has
// returned, so op must not keep the pointer.
template<class S, class R, class Op>
R CMediaAdapter::WithSettings(R fallback, Op op)
{
    const auto settings = KavroSIP::QueryRef<S>(m_engine);
    return settings ? static_cast<R>(op(settings.Get())) : fallback;
}

IDeviceManagerPtr CMediaAdapter::GetAudioDeviceManager()
{
    return m_engine ? WrapManager<CAudioDeviceManager>(m_engine->GetAudioDeviceManager())
                    : IDeviceManagerPtr();
}

IDeviceManagerPtr CMediaAdapter::GetVideoDeviceManager()
{
    return m_engine ? WrapManager<CVideoDeviceManager>(m_engine->GetVideoDeviceManager())
                    : IDeviceManagerPtr();
}

IVolumeControlPtr CMediaAdapter::GetVolumeControl()
{
    const auto control = KavroSIP::QueryRef<KavroSIP::IVolumeControl>(m_engine);
    return control ? IVolumeControlPtr(new CVolumeControl(control.Get())) : IVolumeControlPtr();
}

int CMediaAdapter::EnableEchoCancellation(bool on)
{
    if (!m_engine)
        return NoMedia;
    return on ? m_engine->SwitchOn(-1) : m_engine->SwitchOff();
}

// False means either switched off or no settings interface to ask.
bool CMediaAdapter::IsEchoCancellationEnabled()
{
    return WithSettings<KavroSIP::IMediaSettings>(
        false, [](KavroSIP::IMediaSettings *s) { return s->GetEchoCancellation() != 0; });
}

int CMediaAdapter::SetVoiceActivityDetectionFlag(bool on)
{
    return WithSettings<KavroSIP::IMediaSettings>(
        NoMedia, [on](KavroSIP::IMediaSettings *s) { return s->SetVoiceActivityDetection(on); });
}

bool CMediaAdapter::GetVoiceActivityDetectionFlag()
{
    return WithSettings<KavroSIP::IMediaSettings>(
        false, [](KavroSIP::IMediaSettings *s) { return s->GetVoiceActivityDetection() != 0; });
}

// Needs IMediaSettings2: an engine offering only IMediaSettings still handles voice activity
// detection but gets NoMedia here.
int CMediaAdapter::SetComfortNoiseFlag(bool on)
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        NoMedia, [on](KavroSIP::IMediaSettings2 *s) { return s->SetComfortNoise(on); });
}

bool CMediaAdapter::GetComfortNoiseFlag()
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        false, [](KavroSIP::IMediaSettings2 *s) { return s->GetComfortNoise() != 0; });
}

int CMediaAdapter::SetJitterBufferValue(int value)
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        NoMedia, [value](KavroSIP::IMediaSettings2 *s) { return s->SetJitterBuffer(value); });
}

int CMediaAdapter::GetJitterBufferValue()
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        -1, [](KavroSIP::IMediaSettings2 *s) { return s->GetJitterBuffer(); });
}

int CMediaAdapter::SetDtmfPayloadTypeValue(quint8 payloadType)
{
    return WithSettings<KavroSIP::IMediaSettings2>(NoMedia,
        [payloadType](KavroSIP::IMediaSettings2 *s) { return s->SetDtmfPayloadType(payloadType); });
}

quint8 CMediaAdapter::GetDtmfPayloadTypeValue()
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        NoPayloadType, [](KavroSIP::IMediaSettings2 *s) { return s->GetDtmfPayloadType(); });
}

int CMediaAdapter::SetAutomaticGainControlFlag(bool on)
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        NoMedia, [on](KavroSIP::IMediaSettings2 *s) { return s->SetGainControl(on); });
}

bool CMediaAdapter::GetAutomaticGainControlFlag()
{
    return WithSettings<KavroSIP::IMediaSettings2>(
        false, [](KavroSIP::IMediaSettings2 *s) { return s->GetGainControl() != 0; });
}

void CMediaAdapter::SetMediaOptionFlag(bool on)
{
    // The lambda returns 0 only because WithSettings needs a value to cast to R, here int; nothing
    // reaches the caller.
    WithSettings<KavroSIP::IMediaSettings2>(0, [on](KavroSIP::IMediaSettings2 *s) {
        s->SetMediaOption(on);
        return 0;
    });
}

} // namespace KUA

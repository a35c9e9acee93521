/*
 * Stands in front of another media engine, or alone. Audio devices come from its own
 * RealDeviceManager in both cases; the rest is passed to the fallback or, without one, answered by
 * EngineSwitches and NoDevices.
 */
#include "real/media/realmediaengine.h"

#include "KavroSIP/codes.h"
#include "real/media/realdevicemanager.h"

namespace KavroSIP::Real {

RealMediaEngine::RealMediaEngine(IMediaEngine *fallback, uint8_t dtmfPayloadType)
    : RefObject("MediaEngine")
    , m_fallback(CSmartReference<IMediaEngine>::Adopt(fallback))
    , m_audio(CSmartReference<IDeviceManager>::Adopt(new RealDeviceManager()))
{
    // Either m_fallback is set, or both m_switches and m_video are; the methods below test only
    // m_fallback and rely on this.
    if (!m_fallback) {
        m_switches = CSmartReference<EngineSwitches>::Adopt(new EngineSwitches());
        // The configuration's payload type until the settings name one (an invalid one is
        // refused, and the default stays).
        m_switches->SetDtmfPayloadType(dtmfPayloadType);
        m_video = CSmartReference<IDeviceManager>::Adopt(new NoDevices());
    }
}

IReference *RealMediaEngine::QueryInterface(const char *iid)
{
    return m_fallback ? m_fallback->QueryInterface(iid) : m_switches->QueryInterface(iid);
}

IDeviceManager *RealMediaEngine::GetAudioDeviceManager()
{
    CSmartReference<IDeviceManager> manager = m_audio;
    return manager.Detach();
}

IDeviceManager *RealMediaEngine::GetVideoDeviceManager()
{
    if (m_fallback)
        return m_fallback->GetVideoDeviceManager();
    CSmartReference<IDeviceManager> manager = m_video;
    return manager.Detach();
}

int RealMediaEngine::SwitchOn(int mode)
{
    if (m_fallback)
        return m_fallback->SwitchOn(mode);
    // Without a fallback the mode plays no part: each value turns echo cancellation on.
    m_switches->SetEchoCancellation(true);
    return Result::Ok;
}

int RealMediaEngine::SwitchOff()
{
    if (m_fallback)
        return m_fallback->SwitchOff();
    m_switches->SetEchoCancellation(false);
    return Result::Ok;
}

} // namespace KavroSIP::Real

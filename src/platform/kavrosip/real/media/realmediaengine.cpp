#include "real/media/realmediaengine.h"

#include "KavroSIP/codes.h"
#include "real/media/realdevicemanager.h"

namespace KavroSIP::Real {

RealMediaEngine::RealMediaEngine(IMediaEngine *fallback)
    : RefObject("MediaEngine")
    , m_fallback(CSmartReference<IMediaEngine>::Adopt(fallback))
    , m_audio(CSmartReference<IDeviceManager>::Adopt(new RealDeviceManager()))
{
}

IReference *RealMediaEngine::QueryInterface(const char *iid)
{
    return m_fallback ? m_fallback->QueryInterface(iid) : nullptr;
}

IDeviceManager *RealMediaEngine::GetAudioDeviceManager()
{
    CSmartReference<IDeviceManager> manager = m_audio;
    return manager.Detach();
}

IDeviceManager *RealMediaEngine::GetVideoDeviceManager()
{
    return m_fallback ? m_fallback->GetVideoDeviceManager() : nullptr;
}

int RealMediaEngine::SwitchOn(int mode)
{
    return m_fallback ? m_fallback->SwitchOn(mode) : Result::NotSupported;
}

int RealMediaEngine::SwitchOff()
{
    return m_fallback ? m_fallback->SwitchOff() : Result::NotSupported;
}

} // namespace KavroSIP::Real

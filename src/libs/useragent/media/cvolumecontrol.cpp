#include "useragent/media/cvolumecontrol.h"

#include "KavroSIP/codes.h"

namespace KUA {

CVolumeControl::CVolumeControl(KavroSIP::IReference *control)
    : m_control(static_cast<KavroSIP::IVolumeControl *>(control))
{
    if (m_control)
        m_control->AddRef();
}

CVolumeControl::~CVolumeControl()
{
    if (m_control)
        m_control->Release();
}

int CVolumeControl::VolumeControlCall()
{
    return m_control ? m_control->Call() : KavroSIP::Result::NoMediaObject;
}

int CVolumeControl::DecreaseOtherVolumes()
{
    return m_control ? m_control->DecreaseOtherVolumes() : KavroSIP::Result::NoMediaObject;
}

int CVolumeControl::RestoreOtherVolumes()
{
    return m_control ? m_control->RestoreOtherVolumes() : KavroSIP::Result::NoMediaObject;
}

int CVolumeControl::SetOtherVolumesDecreaseLevel(float level)
{
    return m_control ? m_control->SetDecreaseLevel(level) : KavroSIP::Result::NoMediaObject;
}

} // namespace KUA

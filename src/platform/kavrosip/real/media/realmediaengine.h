#pragma once

#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "base/object.h"
#include "real/media/engineswitches.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The media engine of a network core: its audio device manager lists the system's sound
/// devices and our codecs; the video device manager, the engine switches and the volume
/// control are those of the engine it stands in front of (a test's simulated one), else its
/// own (real/media/engineswitches.h).
class KVSIP_API RealMediaEngine final : public RefObject<IMediaEngine>
{
public:
    /// Adopts the reference on fallback, which may be null.
    /// dtmfPayloadType: the configuration's, until the settings name one.
    RealMediaEngine(IMediaEngine *fallback, uint8_t dtmfPayloadType);

    IReference *QueryInterface(const char *iid) override;

    IDeviceManager *GetAudioDeviceManager() override;
    IDeviceManager *GetVideoDeviceManager() override;
    int SwitchOn(int mode) override;
    int SwitchOff() override;

private:
    CSmartReference<IMediaEngine> m_fallback;
    CSmartReference<IDeviceManager> m_audio;
    CSmartReference<EngineSwitches> m_switches; // without fallback
    CSmartReference<IDeviceManager> m_video; // without fallback
};

} // namespace KavroSIP::Real

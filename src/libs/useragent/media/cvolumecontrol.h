#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/ivolumecontrol.h"

namespace KUA {

/// The media engine's control of other applications' volume.
class KUA_EXPORT CVolumeControl : public IVolumeControl
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack volume control (may be null).
    explicit CVolumeControl(KavroSIP::IReference *control);
    ~CVolumeControl() override;

    int VolumeControlCall() override;
    int DecreaseOtherVolumes() override;
    int RestoreOtherVolumes() override;
    int SetOtherVolumesDecreaseLevel(float level) override;

private:
    KavroSIP::IVolumeControl *m_control;
};

} // namespace KUA

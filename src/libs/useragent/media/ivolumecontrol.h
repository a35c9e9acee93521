#pragma once

#include "useragent/iunknown.h"

namespace KUA {

/// The media engine's control of other applications' volume.
class KUA_EXPORT IVolumeControl : public IUnknown
{
    Q_OBJECT

public:
    virtual int VolumeControlCall() = 0;
    virtual int DecreaseOtherVolumes() = 0;
    virtual int RestoreOtherVolumes() = 0;
    virtual int SetOtherVolumesDecreaseLevel(float level) = 0;
};

} // namespace KUA

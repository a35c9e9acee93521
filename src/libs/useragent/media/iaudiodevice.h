#pragma once

#include "useragent/media/idevice.h"

namespace KUA {

class KUA_EXPORT IAudioDevice : public IDevice
{
    Q_OBJECT

public:
    virtual double GetVolume() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual int GetLevel() = 0;
    virtual IPeekMeterPtr GetPeekMeter() = 0;
    virtual bool IsSecondaryDefault() = 0;
    virtual int SetSecondaryDefault() = 0;
    virtual int QueryAudioValue() = 0;
    virtual bool QueryAudioFlagA() = 0;
    virtual bool QueryAudioFlagB() = 0;
};

} // namespace KUA

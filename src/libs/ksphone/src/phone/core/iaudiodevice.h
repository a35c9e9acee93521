#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/idevice.h"

#include <phone/ksphoneexport.h>

namespace ks::phone {

class IPeekMeter;

class KSPHONE_EXPORT IAudioDevice : public IDevice
{
public:
    /// 0.0 to 1.0.
    virtual double GetVolume() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual int GetLevel() = 0;
    virtual QSharedPointer<IPeekMeter> GetPeekMeter() = 0;
    virtual bool IsSecondaryDefault() = 0;
    virtual int SetSecondaryDefault() = 0;
    virtual int QueryAudioValue() = 0;
    virtual bool QueryAudioFlagA() = 0;
    virtual bool QueryAudioFlagB() = 0;
};

} // namespace ks::phone

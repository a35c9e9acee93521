#pragma once

#include "useragent/media/iaudiodevice.h"
#include "useragent/media/mediaoptions.h"

namespace KUA {

class KUA_EXPORT IAudioInputDevice : public IAudioDevice
{
    Q_OBJECT

public:
    virtual IRecorderPtr CreateRecorder() = 0;
    virtual IRecorderPtr StartRecording(const QString &file, const RecordOptions *options) = 0;
    virtual void SetInputValue(double value) = 0;
    virtual double GetInputValueA() = 0;
    virtual bool QueryInputFlag() = 0;
    virtual double GetInputValueB() = 0;
};

} // namespace KUA

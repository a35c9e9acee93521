#pragma once

#include "useragent/media/audiodelegate.h"
#include "useragent/media/iaudioinputdevice.h"

namespace KUA {

/// An audio input device: records, and exposes the input values.
class KUA_EXPORT CAudioInputDevice : public AudioDelegate<IAudioInputDevice>
{
    Q_OBJECT

public:
    explicit CAudioInputDevice(KavroSIP::IReference *device);

    IDevicePtr Clone() override;
    IRecorderPtr CreateRecorder() override;
    IRecorderPtr StartRecording(const QString &file, const RecordOptions *options) override;
    void SetInputValue(double value) override;
    double GetInputValueA() override;
    bool QueryInputFlag() override;
    double GetInputValueB() override;
};

} // namespace KUA

#pragma once

#include "phone/core/deviceforwarder.h"
#include "phone/core/iaudioinputdevice.h"

namespace KUA {
class IAudioInputDevice;
}

namespace ks::phone {

class AudioInputDevice final : public AudioForwarder<IAudioInputDevice, KUA::IAudioInputDevice>
{
public:
    using AudioForwarder::AudioForwarder;

    QSharedPointer<IRecorder> CreateRecorder() override;
    QSharedPointer<IRecorder> StartRecording(
        const QString &file, const RecordOptions *options) override;
    void SetInputValue(double value) override;
    double GetInputValueA() override;
    bool QueryInputFlag() override;
    double GetInputValueB() override;
};

} // namespace ks::phone

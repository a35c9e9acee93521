#include "phone/core/audioinputdevice.h"

#include "phone/core/recorder.h"
#include "useragent/media/iaudioinputdevice.h"

namespace ks::phone {

QSharedPointer<IRecorder> AudioInputDevice::CreateRecorder()
{
    return Recorder::Create(m_device->CreateRecorder());
}

QSharedPointer<IRecorder> AudioInputDevice::StartRecording(
    const QString &file, const RecordOptions *options)
{
    const auto converted = Recorder::Convert(options);
    return Recorder::Create(m_device->StartRecording(file, options ? &converted : nullptr));
}

void AudioInputDevice::SetInputValue(double value)
{
    m_device->SetInputValue(value);
}

double AudioInputDevice::GetInputValueA()
{
    return m_device->GetInputValueA();
}

bool AudioInputDevice::QueryInputFlag()
{
    return m_device->QueryInputFlag();
}

double AudioInputDevice::GetInputValueB()
{
    return m_device->GetInputValueB();
}

} // namespace ks::phone

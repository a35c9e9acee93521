#include "useragent/media/caudioinputdevice.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "useragent/media/crecorder.h"

namespace KUA {

using Ref = KavroSIP::CSmartReference<KavroSIP::IReference>;

CAudioInputDevice::CAudioInputDevice(KavroSIP::IReference *device)
    : AudioDelegate(device)
{
}

IDevicePtr CAudioInputDevice::Clone()
{
    return CloneDevice<CAudioInputDevice>(*this);
}

IRecorderPtr CAudioInputDevice::CreateRecorder()
{
    const Ref input = Ref::Adopt(QueryStack(KavroSIP::Iid::AudioInputDevice));
    if (!input)
        return {};
    const Ref recorder = Ref::Adopt(input->QueryInterface(KavroSIP::Iid::Recorder));
    return recorder ? IRecorderPtr(new CRecorder(recorder.Get())) : IRecorderPtr();
}

IRecorderPtr CAudioInputDevice::StartRecording(const QString &file, const RecordOptions *options)
{
    IRecorderPtr recorder = CreateRecorder();
    if (!recorder || recorder->Start(file, options) != KavroSIP::Result::Ok)
        return {};
    return recorder;
}

void CAudioInputDevice::SetInputValue(double value)
{
    m_member.SetInputValue(value);
}

double CAudioInputDevice::GetInputValueA()
{
    return m_member.GetInputValueA();
}

bool CAudioInputDevice::QueryInputFlag()
{
    return m_member.QueryInputFlag();
}

double CAudioInputDevice::GetInputValueB()
{
    return m_member.GetInputValueB();
}

} // namespace KUA

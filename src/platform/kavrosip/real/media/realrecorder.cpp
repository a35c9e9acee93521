/*
 * Writes the sound of a call or a device into a file, or only holds a device open for measuring.
 * Start ends what ran before, then attaches a new CallRecording or sets m_measuring; StopRecording
 * undoes both and is shared by Start, Call and the destructor. The recording reports its end
 * through a weak pointer to m_slot, so it does not keep the slot alive.
 */
#include "real/media/realrecorder.h"

#include <string>

#include "KavroSIP/codes.h"
#include "base/text.h"
#include "real/media/callrecording.h"
#include "real/media/calltaps.h"
#include "real/media/devicestream.h"

namespace KavroSIP::Real {

RealRecorder::RealRecorder(uint64_t call)
    : RefObject("Recorder")
    , m_slot(std::make_shared<HandlerSlot<IEventHandler>>())
    , m_recording(call)
{
}

RealRecorder::RealRecorder(std::shared_ptr<DeviceUse> device)
    : RealRecorder(device->Key())
{
    m_device = std::move(device);
}

RealRecorder::~RealRecorder()
{
    m_slot->Set(nullptr);
    StopRecording();
}

IReference *RealRecorder::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IRecorder>() : nullptr;
}

int RealRecorder::Start(const char *file, const StartRecord *record)
{
    const std::string path = ReadText(file);
    // A device's recorder without a file measures the input (a level meter asks so).
    const bool measure = path.empty() && m_device;
    if (!record || record->size != sizeof(StartRecord) || (path.empty() && !measure))
        return Result::InvalidArgument;
    // Bad arguments are turned down above and leave a running recording alone; from here on it is
    // over, even if the new file cannot be opened.
    StopRecording();
    if (measure) {
        m_measuring = true;
        m_device->Open();
        return Result::Ok;
    }
    m_slot->Set(record->handler);
    std::weak_ptr<HandlerSlot<IEventHandler>> slot = m_slot;
    auto recording = std::make_shared<CallRecording>(path, [slot] {
        HandlerSlot<IEventHandler>::Notify(slot, [](IEventHandler &h) { h.OnRecordFinished(); });
    });
    if (!recording->IsOpen())
        return Result::Failed;
    m_recording.Set(std::move(recording));
    if (m_device)
        m_device->Open();
    return Result::Ok;
}

bool RealRecorder::QueryFlagA()
{
    const std::shared_ptr<CallRecording> recording = m_recording.Get();
    return m_measuring || (recording && recording->IsOpen());
}

int RealRecorder::Call()
{
    StopRecording();
    return Result::Ok;
}

void RealRecorder::StopRecording()
{
    // Take leaves the attachment empty, so that a recording is stopped only once.
    if (const std::shared_ptr<CallRecording> recording = m_recording.Take())
        recording->Stop();
    m_measuring = false;
    if (m_device)
        m_device->Close();
}

} // namespace KavroSIP::Real

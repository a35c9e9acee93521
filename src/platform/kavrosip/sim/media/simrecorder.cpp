/*
 * Keeps a record of recording requests and writes no file itself. A successful Start appends the
 * file name, overwrites the values of the previous start and marks the object as recording. Finish
 * ends that state and reports it to the stored handler, with the world mutex guarding the shared
 * data.
 */
#include "sim/media/simrecorder.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimRecorder::SimRecorder(std::string owner)
    : RefObject("Recorder")
{
    m_data.exists = true;
    m_data.owner = std::move(owner);
    World::Get().Add(this);
}

SimRecorder::~SimRecorder()
{
    World::Get().Remove(this);
}

IReference *SimRecorder::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IRecorder>() : nullptr;
}

int SimRecorder::Start(const char *file, const StartRecord *record)
{
    Lock lock(World::Get().Mutex());
    // The size must match exactly, and a refused record leaves the snapshot and the handler of an
    // earlier start untouched.
    if (!file || !record || record->size != sizeof(StartRecord))
        return Result::InvalidArgument;
    if (const int failure = MediaFailure("recorder"))
        return failure;
    m_data.starts.emplace_back(file);
    m_data.firstValue = record->firstValue;
    m_data.flag = record->flag;
    m_data.thirdValue = record->thirdValue;
    m_data.recordSize = record->size;
    m_data.handler = record->handler != nullptr;
    m_data.recording = true;
    // A Start during a recording replaces the handler, so the earlier one gets no finished notice.
    m_handler = record->handler;
    return Result::Ok;
}

bool SimRecorder::QueryFlagA()
{
    Lock lock(World::Get().Mutex());
    return m_data.recording;
}

bool SimRecorder::QueryFlagB()
{
    return false;
}

int SimRecorder::Call()
{
    return MediaFailure("recorder");
}

bool SimRecorder::QueryFlagC()
{
    return false;
}

bool SimRecorder::QueryFlagD()
{
    return false;
}

Test::RecorderSnapshot SimRecorder::Snapshot()
{
    Lock lock(World::Get().Mutex());
    return m_data;
}

void SimRecorder::Finish()
{
    IEventHandler *handler = nullptr;
    {
        // The scope ends the lock before the callback; clearing the flag inside it lets only one
        // of two competing Finish calls notify.
        Lock lock(World::Get().Mutex());
        if (!m_data.recording)
            return;
        m_data.recording = false;
        handler = m_handler;
    }
    if (handler)
        handler->OnRecordFinished();
}

} // namespace KavroSIP::Sim

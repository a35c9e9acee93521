#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "KavroSIP/media.h"
#include "base/object.h"
#include "real/media/callattachment.h"
#include "real/media/handlerslot.h"

namespace KavroSIP::Real {

class DeviceUse;
class CallRecording;

/// The recorder of a network call: Start writes the call's sound, both directions mixed,
/// into a WAV file until Call() stops it, the call ends (the handler is told) or the
/// recorder is released. A device's recorder records what the microphone hears; started
/// without a file, it only keeps the input open so that the device's level is measured.
class RealRecorder final : public RefObject<IRecorder>
{
public:
    explicit RealRecorder(uint64_t call);
    /// On a device itself: plays or records on the device's stream while in use.
    explicit RealRecorder(std::shared_ptr<DeviceUse> device);
    ~RealRecorder() override;

    IReference *QueryInterface(const char *iid) override;
    int Start(const char *file, const StartRecord *record) override;
    /// Whether a recording runs.
    bool QueryFlagA() override;
    bool QueryFlagB() override { return false; }
    /// Stops the recording; the file is complete when it returns.
    int Call() override;
    bool QueryFlagC() override { return false; }
    bool QueryFlagD() override { return false; }

private:
    std::shared_ptr<DeviceUse> m_device; // goes after the sound or tap below
    void StopRecording();

    std::shared_ptr<HandlerSlot<IEventHandler>> m_slot;
    CallAttachment<CallRecording> m_recording;
    std::atomic<bool> m_measuring { false };
};

} // namespace KavroSIP::Real

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "real/media/calltaps.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

class WavWriter;

/// Records a call into a WAV file (8 kHz mono 16-bit): what we send and what we receive,
/// mixed. The two directions arrive on their own clocks; a frame is written once both have
/// it, or once one direction runs ahead by more than a few frames (the other is silent then:
/// on hold, or before the far end's first packet).
class KVSIP_API CallRecording final : public IAudioTap
{
public:
    /// finished: called once when the recording ends with the call (not on Stop).
    CallRecording(const std::string &path, std::function<void()> finished);
    ~CallRecording() override;

    /// Whether the file is open and taking sound.
    bool IsOpen() const;
    /// Writes what is left and moves the file into place; false when writing failed.
    bool Stop();

    void Sent(const int16_t *samples, size_t count) override;
    void Received(const int16_t *samples, size_t count) override;
    void Ended() override;

    /// Mixes the two queues into out while they allow (all of both when flushing).
    static void Mix(std::deque<int16_t> &a, std::deque<int16_t> &b, bool flush,
        const std::function<void(const int16_t *, size_t)> &out);

private:
    void Push(std::deque<int16_t> &queue, const int16_t *samples, size_t count);

    mutable std::mutex m_mutex;
    std::unique_ptr<WavWriter> m_writer;
    std::deque<int16_t> m_sent, m_received;
    std::function<void()> m_finished;
};

} // namespace KavroSIP::Real

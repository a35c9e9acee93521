#include "real/media/devicestream.h"

#include <atomic>
#include <chrono>

#include "KavroSIP/audioio.h"
#include "real/audio/audiochoice.h"
#include "real/audio/soundlevels.h"
#include "real/media/calltaps.h"

namespace KavroSIP::Real {

namespace {

constexpr size_t Frame = 160; // 20 ms at 8 kHz
constexpr auto Period = std::chrono::milliseconds(20);
// Call keys are object ids counted from 1; ours count down from the top, far from them.
std::atomic<uint64_t> s_nextKey { UINT64_MAX };

} // namespace

DeviceStream::DeviceStream(std::string device, bool input, uint64_t key)
    : m_key(key)
    , m_device(std::move(device))
    , m_input(input)
    , m_io(MakeLocalAudioDevice(m_device, input))
{
    m_thread = std::thread([this] { Run(); });
}

DeviceStream::~DeviceStream()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Whatever is still attached hears that the stream is over; the device file completes.
    CallTaps::Ended(m_key);
    m_io.reset();
}

void DeviceStream::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_until(lock, next, [this] { return m_stopping; })) {
        lock.unlock();
        Tick();
        lock.lock();
        next += Period;
        // After a stall (a loaded machine) go on from now rather than catch up in a burst.
        if (Clock::now() - next > 10 * Period)
            next = Clock::now();
    }
}

void DeviceStream::Tick()
{
    int16_t frame[Frame] = {};
    if (m_input) {
        m_io->Capture(frame, Frame);
        SoundLevels::Report(m_device, true, SoundLevels::Of(frame, Frame));
        CallTaps::Sent(m_key, frame, Frame);
        return;
    }
    // Only what a source gave reaches the device: a file device holds the sounds alone.
    if (CallTaps::MixSources(m_key, frame, Frame)) {
        m_io->Play(frame, Frame);
        SoundLevels::Report(m_device, false, SoundLevels::Of(frame, Frame));
    }
}

DeviceUse::DeviceUse(std::string device, bool input)
    : m_key(s_nextKey--)
    , m_device(std::move(device))
    , m_input(input)
{
}

DeviceUse::~DeviceUse()
{
    Close();
}

void DeviceUse::Open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stream)
        m_stream = std::make_unique<DeviceStream>(m_device, m_input, m_key);
}

void DeviceUse::Close()
{
    std::unique_ptr<DeviceStream> stream;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        stream.swap(m_stream);
    }
    // Ends outside the lock: its notices may reach a handler that asks this object again.
    // A handler that stops its player from the finish notice runs on the stream's own
    // thread, which cannot wait for itself to end: another thread ends it.
    if (stream && stream->OnOwnThread())
        std::thread([ending = std::move(stream)]() mutable { ending.reset(); }).detach();
    stream.reset();
}

} // namespace KavroSIP::Real

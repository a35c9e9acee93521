/*
 * Queues the samples a call sends and those it receives, and writes their sum to a WAV file. Both
 * directions share one push step, which appends to its queue and then writes whatever the mixing
 * step releases, all under one mutex. Stopping flushes the queues and finishes the file; the
 * call's end and the destructor go through it too, so leftover sound is still written.
 */
#include "real/media/callrecording.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "real/audio/wavfile.h"

namespace KavroSIP::Real {

namespace {

constexpr size_t Frame = 160; // 20 ms at 8 kHz
constexpr size_t MaxLead = 4 * Frame; // how far one direction may run ahead of the other

} // namespace

CallRecording::CallRecording(const std::string &path, std::function<void()> finished)
    : m_writer(std::make_unique<WavWriter>(path, 8000))
    , m_finished(std::move(finished))
{
}

CallRecording::~CallRecording()
{
    Stop();
}

bool CallRecording::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writer && m_writer->IsOpen();
}

bool CallRecording::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_writer || !m_writer->IsOpen())
        return false;
    Mix(m_sent, m_received, true,
        [this](const int16_t *samples, size_t count) { m_writer->Write(samples, count); });
    return m_writer->Finish();
}

void CallRecording::Sent(const int16_t *samples, size_t count)
{
    Push(m_sent, samples, count);
}

void CallRecording::Received(const int16_t *samples, size_t count)
{
    Push(m_received, samples, count);
}

void CallRecording::Ended()
{
    // Stop has released the mutex before the handler runs, so the handler may call IsOpen or Stop
    // without a deadlock.
    Stop();
    if (m_finished)
        m_finished();
}

void CallRecording::Push(std::deque<int16_t> &queue, const int16_t *samples, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_writer || !m_writer->IsOpen())
        return;
    queue.insert(queue.end(), samples, samples + count);
    Mix(m_sent, m_received, false,
        [this](const int16_t *mixed, size_t n) { m_writer->Write(mixed, n); });
}

void CallRecording::Mix(std::deque<int16_t> &a, std::deque<int16_t> &b, bool flush,
    const std::function<void(const int16_t *, size_t)> &out)
{
    std::vector<int16_t> mixed;
    for (;;) {
        const size_t both = std::min(a.size(), b.size());
        const size_t lead = std::max(a.size(), b.size());
        size_t count = 0;
        // With 350 and 500 samples queued, 320 are mixed, and 30 and 180 wait. With 800 against
        // none, the 160 beyond MaxLead go out and 640 stay. A flush takes the whole frames first,
        // then the longer rest in one block.
        if (both >= Frame)
            count = both - both % Frame;
        else if (lead > MaxLead || (flush && lead > 0))
            count = flush ? lead : lead - MaxLead;
        if (count == 0)
            return;
        mixed.resize(count);
        for (size_t i = 0; i < count; ++i) {
            int sum = 0;
            // Past its end the shorter queue counts as silence.
            if (i < a.size())
                sum += a[i];
            if (i < b.size())
                sum += b[i];
            mixed[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
        }
        a.erase(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(count, a.size())));
        b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(count, b.size())));
        out(mixed.data(), count);
    }
}

} // namespace KavroSIP::Real

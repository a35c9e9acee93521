#include "real/audio/audioring.h"

#include <algorithm>

namespace KavroSIP::Real {

AudioRing::AudioRing(size_t capacity)
    : m_buffer(std::max<size_t>(capacity, 1))
{
}

void AudioRing::Write(const int16_t *samples, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t capacity = m_buffer.size();
    if (count > capacity) { // only the newest fit
        samples += count - capacity;
        count = capacity;
    }
    const size_t overflow = m_size + count > capacity ? m_size + count - capacity : 0;
    m_start = (m_start + overflow) % capacity;
    m_size -= overflow;
    for (size_t i = 0; i < count; ++i)
        m_buffer[(m_start + m_size + i) % capacity] = samples[i];
    m_size += count;
}

size_t AudioRing::Read(int16_t *samples, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t capacity = m_buffer.size();
    const size_t real = std::min(count, m_size);
    for (size_t i = 0; i < real; ++i)
        samples[i] = m_buffer[(m_start + i) % capacity];
    std::fill(samples + real, samples + count, int16_t(0));
    m_start = (m_start + real) % capacity;
    m_size -= real;
    return real;
}

size_t AudioRing::Available() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_size;
}

} // namespace KavroSIP::Real

#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// Samples handed between two threads that each keep their own pace (the stack thread's
/// 20 ms frames, a sound device's chunks). Neither side ever waits for the other: a reader
/// short of samples gets silence for the rest, a writer that finds the ring full pushes
/// the oldest samples out (the reader fell behind; late sound is worth less than new).
class KVSIP_API AudioRing
{
public:
    explicit AudioRing(size_t capacity);

    void Write(const int16_t *samples, size_t count);
    /// Fills count samples, silence where none were waiting; the number of real ones.
    size_t Read(int16_t *samples, size_t count);
    size_t Available() const;

private:
    mutable std::mutex m_mutex;
    std::vector<int16_t> m_buffer;
    size_t m_start = 0;
    size_t m_size = 0;
};

} // namespace KavroSIP::Real

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// Samples of a 16-bit PCM WAV file, mono (other channels dropped); empty when the file
/// is missing or not such a file.
KVSIP_API std::vector<int16_t> ReadWav(const std::string &path, uint32_t *rate = nullptr);

/// Writes a 16-bit mono PCM WAV file as samples arrive. The data goes to "<path>.part",
/// which replaces path when the writer finishes, so a reader never sees half a file.
class KVSIP_API WavWriter
{
public:
    WavWriter(std::string path, uint32_t rate);
    ~WavWriter();
    WavWriter(const WavWriter &) = delete;
    WavWriter &operator=(const WavWriter &) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void Write(const int16_t *samples, size_t count);
    /// Completes the header and moves the file into place; false when any write failed.
    bool Finish();

private:
    std::string m_path;
    uint32_t m_rate;
    std::FILE *m_file = nullptr;
    uint64_t m_samples = 0;
    bool m_failed = false;
};

} // namespace KavroSIP::Real

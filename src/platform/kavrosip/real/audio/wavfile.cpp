/*
 * Reads a whole WAV file into memory and picks out its samples, and writes one as a stream whose
 * sizes are known only at the end. Numbers are put together and taken apart byte by byte, so the
 * little-endian layout holds on any host. The writer starts with a header for zero samples, counts
 * what Write() is given, and has Finish() overwrite the header before the file gets its real name.
 */
#include "real/audio/wavfile.h"

#include <algorithm>
#include <cstring>

namespace KavroSIP::Real {

namespace {

uint32_t Le32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const unsigned char *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(unsigned char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void Put16(unsigned char *p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

constexpr size_t HeaderSize = 44;

void Header(unsigned char *h, uint32_t rate, uint64_t samples)
{
    const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(samples * 2, 0xFFFFFFF0u));
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes and a size
    // of 36 + 200 = 236.
    Put32(h + 4, 36 + bytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1); // PCM
    Put16(h + 22, 1);
    Put32(h + 24, rate);
    Put32(h + 28, rate * 2);
    Put16(h + 32, 2);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, bytes);
}

} // namespace

std::vector<int16_t> ReadWav(const std::string &path, uint32_t *rate)
{
    std::vector<int16_t> samples;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return samples;
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return samples;
    uint16_t channels = 0, bits = 0, format = 0;
    size_t at = 12;
    // Chunks in any order; a data chunk before its format is not one we can read.
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(&bytes[at + 4]);
        const size_t body = at + 8;
        // A chunk may claim more bytes than the file holds; what is there is still read.
        const size_t end = std::min(bytes.size(), body + size);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            format = Le16(&bytes[body]);
            channels = Le16(&bytes[body + 2]);
            // Set as soon as the format is read, even if the samples then turn out unusable and
            // the result is empty.
            if (rate)
                *rate = Le32(&bytes[body + 4]);
            bits = Le16(&bytes[body + 14]);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (format != 1 || bits != 16 || channels == 0)
                return samples;
            const size_t frame = size_t(channels) * 2;
            // Takes the first channel of each frame and drops a partial frame at the end: 10 bytes
            // of stereo (4 a frame) give 2 samples.
            for (size_t p = body; p + frame <= end; p += frame)
                samples.push_back(static_cast<int16_t>(Le16(&bytes[p])));
            return samples;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20 and the
        // next chunk at 26.
        at = body + size + (size & 1);
    }
    return samples;
}

WavWriter::WavWriter(std::string path, uint32_t rate)
    : m_path(std::move(path))
    , m_rate(rate)
{
    m_file = std::fopen((m_path + ".part").c_str(), "wb");
    unsigned char header[HeaderSize];
    // Holds the header's place, so that samples start at byte 44.
    Header(header, m_rate, 0);
    if (m_file && std::fwrite(header, 1, HeaderSize, m_file) != HeaderSize)
        m_failed = true;
}

WavWriter::~WavWriter()
{
    Finish();
}

void WavWriter::Write(const int16_t *samples, size_t count)
{
    if (!m_file || m_failed)
        return;
    unsigned char bytes[2];
    for (size_t i = 0; i < count && !m_failed; ++i) {
        Put16(bytes, static_cast<uint16_t>(samples[i]));
        m_failed = std::fwrite(bytes, 1, 2, m_file) != 2;
    }
    m_samples += count;
}

bool WavWriter::Finish()
{
    // Also the way out for the destructor after an explicit Finish(), which leaves m_file null.
    if (!m_file)
        return false;
    unsigned char header[HeaderSize];
    Header(header, m_rate, m_samples);
    bool ok = !m_failed && std::fseek(m_file, 0, SEEK_SET) == 0 &&
        std::fwrite(header, 1, HeaderSize, m_file) == HeaderSize;
    // fclose comes first in the condition so that the file is closed even after a failure; it also
    // flushes, so its own error counts.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    const std::string part = m_path + ".part";
    if (ok)
        ok = std::rename(part.c_str(), m_path.c_str()) == 0;
    if (!ok)
        std::remove(part.c_str());
    return ok;
}

} // namespace KavroSIP::Real

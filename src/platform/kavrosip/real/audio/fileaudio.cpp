#include "real/audio/fileaudio.h"

#include <algorithm>

namespace KavroSIP::Real {

FileAudio::FileAudio(const std::string &input, const std::string &output)
{
    if (!input.empty())
        m_input = ReadWav(input);
    if (!output.empty())
        m_output = std::make_unique<WavWriter>(output, 8000);
}

void FileAudio::Capture(int16_t *samples, size_t count)
{
    if (m_input.empty()) {
        std::fill(samples, samples + count, int16_t(0));
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        samples[i] = m_input[m_position];
        m_position = (m_position + 1) % m_input.size();
    }
}

void FileAudio::Play(const int16_t *samples, size_t count)
{
    if (m_output)
        m_output->Write(samples, count);
}

std::unique_ptr<IAudioIo> FileAudio::FromSpec(const std::string &spec)
{
    if (spec.empty() || spec == "null")
        return std::make_unique<FileAudio>(std::string(), std::string());
    static const std::string prefix = "file:";
    if (spec.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    const std::string files = spec.substr(prefix.size());
    const size_t comma = files.find(',');
    return std::make_unique<FileAudio>(files.substr(0, comma),
        comma == std::string::npos ? std::string() : files.substr(comma + 1));
}

} // namespace KavroSIP::Real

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

namespace {

/// The files of a "file:" choice, in order; false for another text.
bool Files(const std::string &spec, std::vector<std::string> &files)
{
    static const std::string prefix = "file:";
    if (spec.compare(0, prefix.size(), prefix) != 0)
        return false;
    size_t start = prefix.size();
    for (;;) {
        const size_t comma = spec.find(',', start);
        files.push_back(spec.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    files.resize(std::max<size_t>(files.size(), 3));
    return true;
}

} // namespace

std::unique_ptr<IAudioIo> FileAudio::FromSpec(const std::string &spec)
{
    if (spec.empty() || spec == "null")
        return std::make_unique<FileAudio>(std::string(), std::string());
    std::vector<std::string> files;
    if (!Files(spec, files))
        return nullptr;
    return std::make_unique<FileAudio>(files[0], files[1]);
}

std::unique_ptr<IAudioIo> FileAudio::LocalFromSpec(const std::string &spec, bool input)
{
    std::vector<std::string> files;
    if (!Files(spec, files))
        return nullptr;
    return input ? std::make_unique<FileAudio>(files[0], std::string())
                 : std::make_unique<FileAudio>(std::string(), files[2]);
}

} // namespace KavroSIP::Real

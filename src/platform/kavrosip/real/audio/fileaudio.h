#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KavroSIP/audioio.h"
#include "real/audio/wavfile.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// Sound from and to WAV files, for machines without sound devices: the input file loops,
/// the output file records everything played. Without files it is the null device.
class KVSIP_API FileAudio final : public IAudioIo
{
public:
    FileAudio(const std::string &input, const std::string &output);

    void Capture(int16_t *samples, size_t count) override;
    void Play(const int16_t *samples, size_t count) override;

    /// The device a choice text names ("null", "file:<in>,<out>"); null for another text.
    static std::unique_ptr<IAudioIo> FromSpec(const std::string &spec);
    /// The device that stands in for one direction of a device itself under a file choice
    /// ("file:<in>,<out>,<local>"): the input file, or the local output file; null for
    /// another text.
    static std::unique_ptr<IAudioIo> LocalFromSpec(const std::string &spec, bool input);

private:
    std::vector<int16_t> m_input;
    size_t m_position = 0;
    std::unique_ptr<WavWriter> m_output;
};

} // namespace KavroSIP::Real

#include "kschat/audioconverter.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("chat.audio");

// Waveforms and audio conversion are not built yet; callers treat the empty answers as a
// failure.

QList<double> AudioConverter::calculateWaveform(const QString &path, int count)
{
    LOG_DEBUG() << "waveform not available for" << path << count;
    return {};
}

bool AudioConverter::convertAudioToAac(const QString &source, const QString &target)
{
    LOG_WARN() << "AAC conversion not available:" << source << "->" << target;
    return false;
}

bool AudioConverter::convertAudioToMP3(const QString &source, const QString &target)
{
    LOG_WARN() << "MP3 conversion not available:" << source << "->" << target;
    return false;
}

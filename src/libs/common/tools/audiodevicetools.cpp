/*
 * Asks Qt for the default audio device on each call and caches nothing, so a changed default shows
 * up at the next call; a missing device is logged at debug level only.
 */
#include "common/tools/audiodevicetools.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("common.audio");

namespace tools {

QString AudioDeviceTools::getDefaultDeviceName(bool output)
{
    const QAudioDevice device =
        output ? QMediaDevices::defaultAudioOutput() : QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        LOG_DEBUG() << "tools::AudioDeviceTools::getDefaultDeviceName no default "
                    << (output ? "playback" : "recording") << " device";
        return {};
    }
    return device.description();
}

} // namespace tools

#pragma once

#include "useragent/media/audiodelegate.h"
#include "useragent/media/iaudiooutputdevice.h"

namespace KUA {

/// An audio output device: plays files and tones.
class KUA_EXPORT CAudioOutputDevice : public AudioDelegate<IAudioOutputDevice>
{
    Q_OBJECT

public:
    explicit CAudioOutputDevice(KavroSIP::IReference *device);

    IDevicePtr Clone() override;
    IPlayerPtr CreatePlayer() override;
    IPlayerPtr StartPlaying(const QString &file, const PlayOptions *options) override;
    IPlayerPtr StartPlaying(const QStringList &files, const PlayOptions *options) override;
    IToneGeneratorPtr CreateToneGenerator() override;

private:
    /// An object of the output interface, referenced, or null.
    KavroSIP::IReference *QueryOutput(const char *iid) const;
};

} // namespace KUA

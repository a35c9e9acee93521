#pragma once

#include "phone/core/deviceforwarder.h"
#include "phone/core/iaudiooutputdevice.h"

namespace KUA {
class IAudioOutputDevice;
}

namespace ks::phone {

class AudioOutputDevice final : public AudioForwarder<IAudioOutputDevice, KUA::IAudioOutputDevice>
{
public:
    using AudioForwarder::AudioForwarder;

    QSharedPointer<IPlayer> CreatePlayer() override;
    QSharedPointer<IPlayer> StartPlaying(const QString &file, const PlayOptions *options) override;
    QSharedPointer<IPlayer> StartPlaying(
        const QStringList &files, const PlayOptions *options) override;
    QSharedPointer<IToneGen> CreateToneGenerator() override;
};

} // namespace ks::phone

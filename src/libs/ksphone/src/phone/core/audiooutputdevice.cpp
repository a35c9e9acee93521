#include "phone/core/audiooutputdevice.h"

#include "phone/core/player.h"
#include "phone/core/tonegenerator.h"
#include "useragent/media/iaudiooutputdevice.h"

namespace ks::phone {

QSharedPointer<IPlayer> AudioOutputDevice::CreatePlayer()
{
    return Player::Create(m_device->CreatePlayer());
}

QSharedPointer<IPlayer> AudioOutputDevice::StartPlaying(
    const QString &file, const PlayOptions *options)
{
    const auto converted = Player::Convert(options);
    return Player::Create(m_device->StartPlaying(file, options ? &converted : nullptr));
}

QSharedPointer<IPlayer> AudioOutputDevice::StartPlaying(
    const QStringList &files, const PlayOptions *options)
{
    const auto converted = Player::Convert(options);
    return Player::Create(m_device->StartPlaying(files, options ? &converted : nullptr));
}

QSharedPointer<IToneGen> AudioOutputDevice::CreateToneGenerator()
{
    return ToneGenerator::Create(m_device->CreateToneGenerator());
}

} // namespace ks::phone

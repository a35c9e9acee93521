#include "models/onboarding/speakermodel.h"

#include "common/logger/logger.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/iplayer.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("models.sound");

namespace Models {

SpeakerModel::SpeakerModel(QObject *parent)
    : SoundDeviceModel(parent)
{
}

SpeakerModel::~SpeakerModel()
{
    stopPlayer();
}

::settings::AudioDeviceType SpeakerModel::deviceType() const
{
    return ::settings::AudioDeviceType::Speaker;
}

void SpeakerModel::followSoundSettings(ProfileSettings *profile)
{
    SoundSettings *sound = profile->sound();
    connect(sound, &SoundSettings::volumeChanged, this, [this] { applyStoredLevel(); });
    connect(sound, &SoundSettings::speakerChanged, this, &SpeakerModel::resetCurrentDevice);
}

QString SpeakerModel::testSoundFile() const
{
    return QStringLiteral(":/sounds/speech.wav");
}

void SpeakerModel::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged();
}

void SpeakerModel::handleTestSound()
{
    if (m_playing) {
        stopPlayer();
        setPlaying(false);
        return;
    }
    // Playing shows only what really plays; a failed start is told, not shown as playing.
    if (playTestSound(deviceType(), testSoundFile()))
        setPlaying(true);
    else if (sources().showError)
        sources().showError(tr("Не удалось воспроизвести тестовый звук"));
}

bool SpeakerModel::playTestSound(::settings::AudioDeviceType type, const QString &file)
{
    const QString failed = QStringLiteral("Failed to SpeakerModel::playTestSound");
    ks::settings::MediaSettings *media = mediaSettings();
    if (!media) {
        LOG_DEBUG() << failed << " : Temp storage doesn't exist.";
        return false;
    }
    const auto speaker = media->audioDevice(type).dynamicCast<ks::phone::IAudioOutputDevice>();
    if (!speaker) {
        LOG_DEBUG() << failed << " : Speaker cannot be null.";
        return false;
    }
    stopPlayer();
    m_player = speaker->CreatePlayer();
    if (!m_player) {
        LOG_DEBUG() << failed << " : Cannot create player.";
        return false;
    }
    if (m_player->Start(file, nullptr) != 0) {
        LOG_DEBUG() << failed << " : Cannot start playing.";
        m_player.reset();
        return false;
    }
    connect(
        m_player.get(), &ks::phone::IPlayer::playFinished, this, &SpeakerModel::onStopTestSound);
    return true;
}

void SpeakerModel::stopPlayer()
{
    if (!m_player)
        return;
    disconnect(m_player.get(), nullptr, this, nullptr);
    // The player stops when it goes.
    m_player.reset();
}

void SpeakerModel::stopTestSound()
{
    stopPlayer();
    setPlaying(false);
}

void SpeakerModel::onStopTestSound()
{
    stopTestSound();
}

} // namespace Models

/*
 * Operations go straight to the shared QMediaPlayer, and the constructor turns that player's
 * signals into this class's own, with paths made absolute and times given as doubles. play() does
 * the most work: it stops the player, points the output at the chosen speaker, loads the file if
 * it differs, then sets rate and position before starting. The player is held by a QPointer and
 * tested before use, so reads fall back to idle values once it is gone.
 */
#include "qmlapp/services/audioplayer.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaEnum>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>

#include "common/logger/logger.h"
#include "libks/login/login.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiodevice.h"
#include "qmlapp/clientcontext.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("qmlapp.audio");

namespace QmlApp {

QString AudioPlayer::absolutePath(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

AudioPlayer::AudioPlayer(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    // Nothing plays without a client: even the empty context would make a player.
    , m_player(context ? context->mediaPlayer() : nullptr)
{
    // A change of user stops playback, so one account's audio does not run on into the next.
    if (auto *login = m_context->login())
        connect(login, &ks::login::Login::userChanged, this, &AudioPlayer::stop);
    QMediaPlayer *shared = player();
    if (!shared)
        return;
    connect(
        shared, &QMediaPlayer::sourceChanged, this, [this] { emit mediaPathChanged(mediaPath()); });
    // One state change emits all three signals, including those whose flag is now false, so a
    // binding on the state just left is refreshed too.
    connect(shared, &QMediaPlayer::playbackStateChanged, this,
        [this](QMediaPlayer::PlaybackState state) {
            emit playingChanged(state == QMediaPlayer::PlayingState);
            emit pausedChanged(state == QMediaPlayer::PausedState);
            emit stoppedChanged(state == QMediaPlayer::StoppedState);
        });
    connect(shared, &QMediaPlayer::positionChanged, this,
        [this](qint64 position) { emit positionChanged(double(position)); });
    connect(shared, &QMediaPlayer::durationChanged, this,
        [this](qint64 duration) { emit durationChanged(double(duration)); });
    connect(shared, &QMediaPlayer::playbackRateChanged, this, &AudioPlayer::playbackRateChanged);
    connect(shared, &QMediaPlayer::mediaStatusChanged, this, &AudioPlayer::mediaStatusChanged);
    connect(shared, &QMediaPlayer::errorOccurred, this,
        [](QMediaPlayer::Error error, const QString &text) {
            LOG_DEBUG() << "AudioPlayer: error triggered:"
                        << QMetaEnum::fromType<QMediaPlayer::Error>().valueToKey(error) << text;
        });
}

AudioPlayer::~AudioPlayer() = default;

AudioPlayer *AudioPlayer::create(QQmlEngine *engine, QJSEngine *js)
{
    return new AudioPlayer(ClientContext::create(engine, js));
}

double AudioPlayer::playbackRate() const
{
    return player() ? player()->playbackRate() : 1.0;
}

double AudioPlayer::position() const
{
    return player() ? double(player()->position()) : 0.0;
}

double AudioPlayer::duration() const
{
    return player() ? double(player()->duration()) : 0.0;
}

QString AudioPlayer::mediaPath() const
{
    return player() ? absolutePath(player()->source().toLocalFile()) : QString();
}

bool AudioPlayer::playing() const
{
    return player() && player()->playbackState() == QMediaPlayer::PlayingState;
}

bool AudioPlayer::paused() const
{
    return player() && player()->playbackState() == QMediaPlayer::PausedState;
}

bool AudioPlayer::stopped() const
{
    return player() && player()->playbackState() == QMediaPlayer::StoppedState;
}

void AudioPlayer::play(const QString &media, qlonglong position, double playbackRate)
{
    QMediaPlayer *shared = player();
    if (!shared)
        return;
    if (shared->playbackState() != QMediaPlayer::StoppedState)
        shared->stop();
    // Run for each play, so a speaker or volume changed in the settings takes effect with the next
    // sound.
    setupOutput();
    // The same file keeps its loaded source, so playing on does not reload it.
    if (absolutePath(media) != mediaPath())
        shared->setSource(QUrl::fromLocalFile(media));
    // The rate comes before the position because setPlaybackRate() seeks as well; in the other
    // order the requested start would be moved by a millisecond.
    setPlaybackRate(playbackRate);
    if (position != shared->position())
        shared->setPosition(position);
    shared->play();
}

void AudioPlayer::pause()
{
    if (player())
        player()->pause();
}

void AudioPlayer::stop()
{
    if (player())
        player()->stop();
}

void AudioPlayer::resume()
{
    if (player() && player()->hasAudio())
        player()->play();
}

void AudioPlayer::setPosition(double position)
{
    if (player())
        player()->setPosition(qRound64(position));
}

void AudioPlayer::setMedia(const QString &media)
{
    if (player())
        player()->setSource(QUrl::fromLocalFile(media));
}

qint64 AudioPlayer::rateChangeSeekTarget(qint64 position, qint64 duration)
{
    // Position 500 gives 499 and position 0 gives 1. The unsigned comparison turns a negative
    // target into a huge number, so that too ends at the duration; with a duration of 0, position
    // 0 yields 1 and is cut back to 0.
    const qint64 target = position == 0 ? 1 : position - 1;
    return quint64(target) > quint64(duration) ? duration : target;
}

void AudioPlayer::setPlaybackRate(double rate)
{
    QMediaPlayer *shared = player();
    if (!shared)
        return;
    // A rate other than 1.0 goes through 1.0 first, so going from 1.5 to 2.0 is two changes on the
    // player, and listeners can see the value in between.
    if (shared->playbackRate() != 1.0)
        shared->setPlaybackRate(1.0);
    shared->setPlaybackRate(rate);
    shared->setPosition(rateChangeSeekTarget(shared->position(), shared->duration()));
}

void AudioPlayer::setupOutput()
{
    ks::settings::MediaSettings *media = m_context->media();
    const auto speaker = media ? media->audioDevice(::settings::AudioDeviceType::Speaker) : nullptr;
    ProfileSettings *profile = m_context->profile();
    // Without a profile the volume is the full 100 percent. A null speaker leaves the output
    // untouched, its volume included.
    setupOutputDevice(player(), speaker, profile ? profile->sound()->volume() : 100);
}

void AudioPlayer::setupOutputDevice(
    QMediaPlayer *player, const QSharedPointer<ks::phone::IAudioDevice> &speaker, int volumePercent)
{
    if (!player || !speaker)
        return;
    QAudioOutput *output = player->audioOutput();
    const QString name = speaker->GetName();
    if (speaker->IsDefault()) {
        LOG_DEBUG() << "AudioPlayer: setting default audio device to play";
        if (output)
            output->setDevice(QMediaDevices::defaultAudioOutput());
    } else if (output && output->device().description() != name) {
        // Devices are matched by their description, the text the speaker's name is compared with.
        // If none matches, the output keeps its present device and still gets the volume below.
        bool found = false;
        for (const QAudioDevice &device : QMediaDevices::audioOutputs()) {
            if (device.description() == name) {
                LOG_DEBUG() << "AudioPlayer: setting audio device to play" << name;
                output->setDevice(device);
                found = true;
                break;
            }
        }
        if (!found)
            LOG_WARN() << "AudioPlayer: failed to setup output audio device" << name;
    }
    if (output)
        output->setVolume(float(volumePercent / 100.0));
}

} // namespace QmlApp

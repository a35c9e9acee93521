/*
 * Ties one playable entry to an audio player in both directions. prepareObject() selects the entry
 * and loadEntry() pushes its path, rate and position into the player, while the handlers connected
 * in attach() write position, duration and rate back. The stop, duration, position and buffering
 * handlers first ask holdsEntry(), so other media leaves the entry alone. m_loading marks the time
 * between loading and buffering, when the player's position does not yet count.
 */
#include "qmlapp/services/playeritemwrapper.h"

#include "qmlapp/services/audioplayer.h"

namespace QmlApp {

PlayerItemWrapper::PlayerItemWrapper(QObject *parent)
    : QObject(parent)
{
}

PlayerItemWrapper::PlayerItemWrapper(const ClientContext *context, QObject *parent)
    : QObject(parent)
{
    attach(context);
}

PlayerItemWrapper::~PlayerItemWrapper() = default;

void PlayerItemWrapper::attachContext(const ClientContext *context)
{
    // A second attach() would leave two connected players writing to the same entry.
    if (!m_player)
        attach(context);
}

void PlayerItemWrapper::attach(const ClientContext *context)
{
    m_player = new AudioPlayer(context, this);
    AudioPlayer *player = m_player.data();
    connect(player, &AudioPlayer::stoppedChanged, this, [this](bool stopped) {
        // A stop during loading must not count, or it would reset the stored position to 0 before
        // the buffering handler has applied it.
        if (!stopped || !holdsEntry() || m_loading)
            return;
        m_entry->SetPosition(0);
        m_player->setPosition(0);
        emit playerStopped();
    });
    connect(player, &AudioPlayer::durationChanged, this, [this](double duration) {
        // Unlike the position, the duration is taken during loading too, since it then already
        // describes the new media.
        if (!holdsEntry())
            return;
        m_entry->SetDuration(qint64(duration));
        emit durationChanged();
    });
    connect(player, &AudioPlayer::positionChanged, this, [this](double position) {
        // With 42000 stored, a 0 reported while loading would otherwise overwrite the place to
        // resume from.
        if (!holdsEntry() || m_loading)
            return;
        m_entry->SetPosition(qint64(position));
        emit positionChanged();
    });
    connect(
        player, &AudioPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (!holdsEntry() || !m_loading || status != QMediaPlayer::BufferedMedia)
                return;
            // The flag falls only after the seek, so position signals sent from within
            // setPosition() are not written back.
            m_player->setPosition(m_entry->GetPosition());
            m_loading = false;
            emit mediaStatusChanged();
        });
    connect(player, &AudioPlayer::playbackRateChanged, this, [this](double rate) {
        // The entry keeps the rate the user last chose, whatever the player held then.
        if (m_entry)
            m_entry->SetPlaybackRate(rate);
        emit playbackRateChanged(rate);
    });
    connect(player, &AudioPlayer::mediaPathChanged, this, &PlayerItemWrapper::mediaPathChanged);
    connect(player, &AudioPlayer::playingChanged, this, &PlayerItemWrapper::playingChanged);
    connect(player, &AudioPlayer::pausedChanged, this, &PlayerItemWrapper::pausedChanged);
}

QString PlayerItemWrapper::callId() const
{
    return m_entry ? m_entry->GetCallId() : QString();
}

QString PlayerItemWrapper::mediaPath() const
{
    return m_player ? m_player->mediaPath() : QString();
}

bool PlayerItemWrapper::playing() const
{
    return m_player && m_player->playing();
}

bool PlayerItemWrapper::paused() const
{
    return m_player && m_player->paused();
}

bool PlayerItemWrapper::holdsEntry() const
{
    if (!m_player || !m_entry)
        return false;
    // An empty path never counts as held; otherwise a player without media would match an entry
    // without a record.
    const QString path = AudioPlayer::absolutePath(m_entry->GetMediaPath());
    return !path.isEmpty() && m_player->mediaPath() == path;
}

// Callers must have checked both the player and the entry, as nothing is checked here.
void PlayerItemWrapper::loadEntry()
{
    m_player->setMedia(m_entry->GetMediaPath());
    m_player->setPlaybackRate(m_entry->GetPlaybackRate());
    m_player->setPosition(m_entry->GetPosition());
    m_entry->SetDuration(qint64(m_player->duration()));
}

void PlayerItemWrapper::prepareObject(Models::PlayableOrDownloadableModel *model, int row)
{
    if (!model)
        return;
    if (row == -1) {
        m_entry.reset();
        return;
    }
    const Models::IPlayablePtr next = model->GetPlayable(row);
    if (!next || next == m_entry)
        return;
    // The old entry's position has to be saved before m_entry changes, because afterwards its path
    // no longer matches and the handlers skip it.
    if (holdsEntry() && m_player->playing()) {
        m_player->pause();
        m_entry->SetPosition(qint64(m_player->position()));
    }
    m_entry = next;
    // An entry whose media is not ready is still selected; it is just not loaded and itemReady()
    // is not sent.
    if (m_player && m_entry->IsMediaReady() && !m_entry->GetMediaPath().isEmpty()) {
        m_loading = true;
        loadEntry();
        emit itemReady();
    }
}

bool PlayerItemWrapper::prepareCurrentObject()
{
    if (!m_player || !m_entry || m_entry->GetMediaPath().isEmpty())
        return false;
    loadEntry();
    return true;
}

void PlayerItemWrapper::play()
{
    if (!m_player || !m_entry || m_entry->GetMediaPath().isEmpty())
        return;
    m_player->play(m_entry->GetMediaPath(), m_entry->GetPosition(), m_entry->GetPlaybackRate());
}

void PlayerItemWrapper::pause()
{
    // Without this check the call would pause media that belongs to someone else.
    if (holdsEntry())
        m_player->pause();
}

void PlayerItemWrapper::resume()
{
    if (holdsEntry())
        m_player->resume();
}

void PlayerItemWrapper::setCurrentPosition(qlonglong value)
{
    if (!holdsEntry())
        return;
    // A seek by the user overrides the stored position: with the flag cleared, the buffering
    // handler no longer jumps back to it.
    m_loading = false;
    m_player->setPosition(value);
}

void PlayerItemWrapper::setPlaybackRate(double value)
{
    // The entry is not written here; the new rate reaches it through the playbackRateChanged
    // handler.
    if (m_entry && m_player)
        m_player->setPlaybackRate(value);
}

} // namespace QmlApp

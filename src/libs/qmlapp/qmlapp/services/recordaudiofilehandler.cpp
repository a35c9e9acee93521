/*
 * Takes a voice recording from the microphone through a preview to its upload, and reports state,
 * position, time text and load progress to the page. The recorder supplies the file, the player
 * plays it back, and the client's uploader sends it once conversion is over. m_filePath ties the
 * steps together: it is set when recording stops, compared with the player's path before playback
 * is touched, and emptied by a reset. The upload reports count only while the state is Loading. A
 * context has to be attached before recording or playing does anything.
 */
#include "qmlapp/services/recordaudiofilehandler.h"

#include "common/logger/logger.h"
#include "qmlapp/services/audioplayer.h"
#include "qmlapp/services/audiorecorder.h"

KS_LOG_CATEGORY("qmlapp.audio");

namespace QmlApp {

RecordAudioFileHandler::RecordAudioFileHandler(QObject *parent)
    : QObject(parent)
{
}

RecordAudioFileHandler::RecordAudioFileHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
{
    attach(context);
}

RecordAudioFileHandler::~RecordAudioFileHandler() = default;

// Only the first context takes effect; a later call would otherwise create a second player and
// recorder beside the connected ones.
void RecordAudioFileHandler::attachContext(const ClientContext *context)
{
    if (!m_recorder)
        attach(context);
}

void RecordAudioFileHandler::attach(const ClientContext *context)
{
    m_context = context;
    // Both objects are children of the handler and are deleted with it.
    m_player = new AudioPlayer(context, this);
    m_recorder = new AudioRecorder(context, this);
    m_recorder->setResultEncodingType(AudioRecorder::kMp3);
    connect(m_player, &AudioPlayer::stoppedChanged, this, &RecordAudioFileHandler::onPlayerStopped);
    connect(
        m_player, &AudioPlayer::positionChanged, this, &RecordAudioFileHandler::onPositionChanged);
    connect(m_recorder, &AudioRecorder::durationChanged, this,
        &RecordAudioFileHandler::onRecordingDurationChanged);
    // From here until the recording finishes or fails, the file is incomplete and saveNewRecord
    // holds the upload back.
    connect(m_recorder, &AudioRecorder::convertingStarted, this, [this] { m_converting = true; });
    connect(m_recorder, &AudioRecorder::recordingFinished, this,
        &RecordAudioFileHandler::onRecordingFinished);
    // A save waiting for this file can no longer go ahead, so its name is dropped and the state
    // leaves Loading.
    connect(m_recorder, &AudioRecorder::recordingFailed, this, [this] {
        m_converting = false;
        m_pendingName.clear();
        if (m_fileState == FileState::Loading)
            setFileState(FileState::StoppedPlaying);
    });
}

void RecordAudioFileHandler::setClient(ChatApi::Client *client)
{
    if (AudioFileSwapUploader(this, m_client, client))
        emit clientChanged(m_client.data());
}

void RecordAudioFileHandler::setFileState(FileState::Value state)
{
    // Like the setters below, signals only a real change, so bindings are not evaluated again for
    // the same value.
    if (state == m_fileState)
        return;
    m_fileState = state;
    emit fileStateChanged();
}

void RecordAudioFileHandler::setPosition(double position)
{
    if (position == m_position)
        return;
    m_position = position;
    emit positionChanged();
}

void RecordAudioFileHandler::setTextPosition(const QString &text)
{
    if (text == m_textPosition)
        return;
    m_textPosition = text;
    emit textPositionChanged();
}

void RecordAudioFileHandler::setLoadProgress(double progress)
{
    if (progress == m_loadProgress)
        return;
    m_loadProgress = progress;
    emit loadProgressChanged();
}

void RecordAudioFileHandler::showElapsed(int seconds)
{
    // The position is a share of m_durationSec, which is the longest allowed time while recording
    // and the recorded length afterwards: 15 seconds of 30 give 0.5. A recording under a second
    // has length 0, hence the test before dividing.
    setPosition(m_durationSec > 0 ? double(seconds) / m_durationSec : 0.0);
    setTextPosition(AudioFileTimeText(seconds));
}

void RecordAudioFileHandler::startRecording()
{
    if (!m_recorder)
        return;
    // Set before the start, because the duration reports measure against it.
    m_durationSec = kLongestSeconds;
    m_recorder->start();
}

void RecordAudioFileHandler::onRecordingDurationChanged()
{
    const int elapsed = int(m_recorder->durationMs() / 1000);
    showElapsed(elapsed);
    // Reaching the limit changes only the state here; stopRecording is what stops the recorder and
    // takes over the file.
    if (elapsed >= m_durationSec && m_fileState != FileState::Stopped)
        setFileState(FileState::Stopped);
}

void RecordAudioFileHandler::stopRecording()
{
    if (!m_recorder)
        return;
    // Replaces the limit with the real length in whole seconds, rounded down: 12900 ms become 12.
    // Playback then measures its position against it.
    m_durationSec = int(m_recorder->durationMs() / 1000);
    m_recorder->stop();
    m_filePath = m_recorder->fileName();
    setPosition(0.0);
    setTextPosition(AudioFileTimeText(m_durationSec));
}

bool RecordAudioFileHandler::hasValidMic() const
{
    return m_recorder && m_recorder->hasValidMic();
}

void RecordAudioFileHandler::startPlaying()
{
    if (!m_player)
        return;
    if (m_filePath.isEmpty()) {
        LOG_DEBUG() << "ERROR current record playing is EMPTY. It won't be played";
        return;
    }
    // The player already holds this recording, so it continues instead of starting over.
    if (m_player->mediaPath() == m_filePath) {
        m_player->resume();
        return;
    }
    m_player->play(m_filePath, 0, 1.0);
    // Takes over the path as the player reports it, since the other methods recognise their
    // recording by comparing the two for equality.
    m_filePath = m_player->mediaPath();
}

void RecordAudioFileHandler::pausePlaying()
{
    if (m_player && !m_filePath.isEmpty() && m_player->mediaPath() == m_filePath)
        m_player->pause();
}

void RecordAudioFileHandler::stopPlaying()
{
    if (!m_player || m_player->mediaPath() != m_filePath)
        return;
    m_player->stop();
    setPosition(0.0);
}

void RecordAudioFileHandler::onPositionChanged(double position)
{
    // The player reports milliseconds; the display works in whole seconds.
    if (m_player->mediaPath() == m_filePath)
        showElapsed(int(position / 1000));
}

void RecordAudioFileHandler::onPlayerStopped(bool stopped)
{
    // The signal also comes when playback starts, with false, and that is ignored.
    if (!stopped || m_filePath.isEmpty() || m_player->mediaPath() != m_filePath)
        return;
    setFileState(FileState::StoppedPlaying);
    // At rest the text shows the whole length again, while the position returns to the start.
    setTextPosition(AudioFileTimeText(m_durationSec));
    setPosition(0.0);
}

void RecordAudioFileHandler::saveNewRecord(const QString &name)
{
    if (m_filePath.isEmpty())
        return;
    // Comes before the upload, because progress, error and success are ignored in any other state.
    setFileState(FileState::Loading);
    // A file the recorder still writes is sent once it is whole.
    m_pendingName = name;
    if (!m_converting)
        upload();
}

void RecordAudioFileHandler::onRecordingFinished()
{
    m_converting = false;
    // Without a save waiting, only the flag is cleared, and a later saveNewRecord uploads at once.
    if (m_fileState == FileState::Loading && !m_filePath.isEmpty())
        upload();
}

void RecordAudioFileHandler::upload()
{
    const QString name = m_pendingName;
    m_pendingName.clear();
    if (m_client && m_client->uploader())
        m_client->uploader()->upload(m_filePath, name);
}

void RecordAudioFileHandler::reset()
{
    // Leaving Loading also makes late upload reports ineffective. With the path emptied below,
    // playing and saving do nothing until another recording is stopped.
    setFileState(FileState::Start);
    setPosition(0.0);
    setLoadProgress(0.0);
    m_filePath.clear();
    m_pendingName.clear();
}

void RecordAudioFileHandler::removeAudio()
{
    // Has to precede the reset, which empties the path that stopPlaying compares with the
    // player's.
    stopPlaying();
    reset();
}

// Unlike removeAudio, also cancels the recorder, so it suits a recording still in progress.
void RecordAudioFileHandler::clear()
{
    stopPlaying();
    if (m_recorder)
        m_recorder->cancel();
    reset();
}

void RecordAudioFileHandler::abort()
{
    // The upload is identified by its path, so aborting has to come before a reset empties it.
    if (m_client && m_client->uploader())
        m_client->uploader()->abort(m_filePath);
}

void RecordAudioFileHandler::onProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // A total of 0 gives 0 instead of a division by zero; 25 of 100 bytes give 0.25.
    if (m_fileState == FileState::Loading)
        setLoadProgress(bytesTotal == 0 ? 0.0 : double(bytesSent) / double(bytesTotal));
}

void RecordAudioFileHandler::onError()
{
    if (m_fileState != FileState::Loading)
        return;
    // The path is kept, so the same recording can be played or saved again.
    setFileState(FileState::StoppedPlaying);
    setLoadProgress(0.0);
    m_context->showError(tr("Не получилось загрузить аудио запись ") + m_filePath);
}

void RecordAudioFileHandler::onSuccess()
{
    if (m_fileState != FileState::Loading)
        return;
    // The notice needs the path, so it comes before the reset.
    m_context->notify(
        Models::ModelContext::Notice::Message, tr("Аудио запись загружена"), m_filePath);
    setLoadProgress(1.0);
    stopPlaying();
    if (m_recorder)
        m_recorder->cancel();
    reset();
    // Sent last, so receivers find the handler back in its Start state and ready for a new
    // recording.
    emit newMelodyLoaded();
}

} // namespace QmlApp

/*
 * Sound is recorded into a private temporary file and then converted on a pool thread to MP3 or
 * AAC in the voice message folder. start() chooses the input, fixes both paths and begins
 * recording; stop() marks the stop as wanted, and the recorder's state change then leads through
 * processRecording() to the conversion, whose end reaches onConverted(). cancel() stops without
 * setting that mark, deletes the temporary file and clears the file name. start() relies on the
 * attached context for the microphone, the folder and the warnings.
 */
#include "qmlapp/services/audiorecorder.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaEnum>
#include <QtCore/QPromise>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThreadPool>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>

#include "common/logger/logger.h"
#include "kschat/audioconverter.h"
#include "libks/call/callcardhelpers.h"
#include "libks/login/login.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/iaudiodevice.h"
#include "qmlapp/services/audiofilestates.h"

KS_LOG_CATEGORY("qmlapp.audio");

namespace QmlApp {

namespace {

QSharedPointer<ks::phone::IAudioDevice> AudioRecorderMicrophone(const HeldContext &context)
{
    ks::settings::MediaSettings *media = context->media();
    return media ? media->audioDevice(::settings::AudioDeviceType::Microphone) : nullptr;
}

/// Runs on the global pool with copies of its arguments only.
QFuture<bool> AudioRecorderConvert(const QString &source, const QString &target, int type)
{
    // The promise is shared because QPromise can only be moved, while a task stored in a
    // std::function has to be copyable.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, source, target, type] {
        // An old file under the target name is removed first, so that a leftover is not mistaken
        // for the result of this conversion.
        QFile::remove(target);
        const bool converted = type == AudioRecorder::kMp3
            ? ::AudioConverter::convertAudioToMP3(source, target)
            : ::AudioConverter::convertAudioToAac(source, target);
        // The temporary recording is deleted whether or not the conversion worked, so a failed one
        // cannot be run again.
        if (!QFile::remove(source))
            LOG_WARN() << "AudioRecorder failed to remove temporary record file" << source;
        promise->addResult(converted);
        promise->finish();
    });
    return future;
}

} // namespace

AudioRecorder::AudioRecorder(QObject *parent)
    : QObject(parent)
{
    // m_suffix has to follow the format chosen here, because createTemporaryFile() names the
    // recorder's output with it. The suffix of the final file is chosen separately in start().
    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_suffix = QStringLiteral("m4a");
    // What the media back end cannot write is recorded as PCM; the converter reads either.
    if (!format.isSupported(QMediaFormat::Encode)) {
        format = QMediaFormat(QMediaFormat::Wave);
        format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
        m_suffix = QStringLiteral("wav");
    }
    m_recorder.setMediaFormat(format);
    m_recorder.setAudioSampleRate(44100);
    m_recorder.setAudioChannelCount(1);
    m_session.setRecorder(&m_recorder);
    connect(&m_recorder, &QMediaRecorder::durationChanged, this, &AudioRecorder::onDurationChanged);
    connect(
        &m_recorder, &QMediaRecorder::recorderStateChanged, this, &AudioRecorder::onStateChanged);
    connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
        [](QMediaRecorder::Error error, const QString &text) {
            LOG_WARN() << "AudioRecorder error"
                       << QMetaEnum::fromType<QMediaRecorder::Error>().valueToKey(error) << text;
        });
    connect(&m_conversion, &QFutureWatcher<bool>::finished, this, &AudioRecorder::onConverted);
}

AudioRecorder::AudioRecorder(const ClientContext *context, QObject *parent)
    : AudioRecorder(parent)
{
    attach(context);
}

AudioRecorder::~AudioRecorder()
{
    // The watcher is cut off first, so a conversion that ends during destruction no longer calls
    // onConverted().
    m_conversion.disconnect(this);
    cancel();
}

void AudioRecorder::attachContext(const ClientContext *context)
{
    // Only the first context counts: once one is held, later calls do nothing, so userChanged is
    // not connected a second time.
    if (!m_context.held())
        attach(context);
}

void AudioRecorder::attach(const ClientContext *context)
{
    m_context = context;
    if (auto *login = m_context->login())
        connect(login, &ks::login::Login::userChanged, this, &AudioRecorder::cancel);
}

QString AudioRecorder::durationText(qint64 durationMs, qint64 maxDurationMs)
{
    // The time is held between 0 and the maximum, then rounded to the nearest second: 2499 ms
    // reads 00:02 and 2500 ms reads 00:03. With a maximum of 60000 ms, a recording of 60700 ms
    // still reads 01:00.
    const qint64 capped = qBound(qint64(0), durationMs, maxDurationMs);
    return AudioFileTimeText(int(capped / 1000 + (capped % 1000 >= 500 ? 1 : 0)));
}

QString AudioRecorder::duration() const
{
    if (m_recorder.recorderState() == QMediaRecorder::StoppedState)
        return QStringLiteral("00:00");
    return durationText(m_recorder.duration(), m_maxDurationMs);
}

bool AudioRecorder::recording() const
{
    return m_recorder.recorderState() == QMediaRecorder::RecordingState;
}

int AudioRecorder::sampleRate() const
{
    return m_recorder.audioSampleRate();
}

void AudioRecorder::setSampleRate(int rate)
{
    if (rate == m_recorder.audioSampleRate())
        return;
    m_recorder.setAudioSampleRate(rate);
    emit sampleRateChanged();
}

void AudioRecorder::setFileNameType(const QString &type)
{
    if (type == m_fileNameType)
        return;
    m_fileNameType = type;
    emit fileNameTypeChanged();
}

void AudioRecorder::setMaxRecordDurationSec(int seconds)
{
    // Widened before multiplying, since an int product would overflow beyond 2147483 seconds.
    const qint64 ms = qint64(seconds) * 1000;
    if (ms == m_maxDurationMs)
        return;
    m_maxDurationMs = ms;
    emit maxRecordDurationSecChanged();
}

void AudioRecorder::setResultEncodingType(int type)
{
    if (type == m_resultEncodingType)
        return;
    m_resultEncodingType = type;
    emit resultEncodingTypeChanged();
}

void AudioRecorder::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged(m_fileName);
}

bool AudioRecorder::hasValidMic() const
{
    const auto microphone = AudioRecorderMicrophone(m_context);
    if (!microphone)
        return false;
    // For the default microphone it is enough that the system has a default input; any other must
    // be present under its own name.
    if (microphone->IsDefault())
        return !QMediaDevices::defaultAudioInput().isNull();
    const QString name = microphone->GetName();
    const auto inputs = QMediaDevices::audioInputs();
    return std::any_of(inputs.cbegin(), inputs.cend(),
        [&name](const QAudioDevice &device) { return device.description() == name; });
}

QString AudioRecorder::createTemporaryFile()
{
    // The folder is made on first need and kept for later recordings.
    if (!m_folder || !m_folder->isValid())
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/ks-recordings-XXXXXX"));
    if (!m_folder->isValid())
        return {};
    QString type = m_fileNameType;
    // Slashes are replaced so that the type stays part of the file name: "a/b" becomes "a_b" and
    // does not point into a subfolder.
    type.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QTemporaryFile file(
        m_folder->filePath(QStringLiteral("%1_%2_XXXXXX.%3").arg(type, stamp, m_suffix)));
    // The file must outlive this local object, because the recorder writes to it later by its
    // path.
    file.setAutoRemove(false);
    return file.open() ? QFileInfo(file.fileName()).absoluteFilePath() : QString();
}

void AudioRecorder::removeOutput()
{
    const QString path = m_recorder.outputLocation().toLocalFile();
    // After a conversion the source is already gone, so a missing file is normal here and gives no
    // warning.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        LOG_WARN() << "AudioRecorder failed to remove temporary record file" << path;
}

bool AudioRecorder::start()
{
    // A recording still running or paused is dropped. m_stopRequested is not set here, as this
    // stop is not meant to lead to a conversion.
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState) {
        m_recorder.stop();
        removeOutput();
    }
    const auto microphone = AudioRecorderMicrophone(m_context);
    if (!microphone)
        return false;
    QString name = microphone->GetName();
    if (microphone->IsDefault() || microphone->IsSecondaryDefault())
        name = QMediaDevices::defaultAudioInput().description();
    QAudioInput *input = m_session.audioInput();
    // The input is switched only when its device differs. If no device carries the name, the
    // present input stays, or none is set when there was none.
    if (!input || input->device().description() != name) {
        for (const QAudioDevice &device : QMediaDevices::audioInputs()) {
            if (device.description() != name)
                continue;
            if (input) {
                input->setDevice(device);
            } else {
                input = new QAudioInput(device, this);
                m_session.setAudioInput(input);
            }
            break;
        }
    }

    const QString folder = m_context->voiceMessagesFolder();
    if (folder.isEmpty()) {
        LOG_WARN() << "AudioRecorder: voice messages path is empty, cannot record voice!";
        return false;
    }
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        LOG_WARN() << "AudioRecorder failed to create dir" << folder;
        return false;
    }
    const QString temporary = createTemporaryFile();
    if (temporary.isEmpty()) {
        LOG_WARN() << "AudioRecorder: no private temporary file, cannot record voice!";
        return false;
    }
    m_durationMs = 0;
    m_recorder.setOutputLocation(QUrl::fromLocalFile(temporary));
    const QFileInfo made(temporary);
    const QString suffix =
        m_resultEncodingType == kMp3 ? QStringLiteral("mp3") : QStringLiteral("m4a");
    // The final name takes over the temporary file's base name, random part included, which keeps
    // two recordings of the same second apart. It has to be set before the recording is stopped,
    // since processRecording() refuses an empty name.
    setFileName(QDir(folder).filePath(made.completeBaseName() + QLatin1Char('.') + suffix));
    if (input)
        input->setVolume(float(microphone->GetVolume()));
    // A silent or missing microphone is told, as for a call; the recording goes on.
    QStringList warnings;
    ks::gui::callcard::GetAudioWarnings(warnings, true, microphone, nullptr);
    for (const QString &warning : std::as_const(warnings))
        m_context->showWarning(warning);
    LOG_DEBUG() << "AudioRecorder: recording audio to" << temporary;
    m_recorder.record();
    return true;
}

// The limit is exclusive: with a maximum of 60000 ms, a report of 60000 lets the recording go on
// and 60001 pauses it.
void AudioRecorder::onDurationChanged(qint64 duration)
{
    m_durationMs = duration;
    // At the maximum the recording waits for the user to send or cancel it.
    if (duration > m_maxDurationMs)
        m_recorder.pause();
    emit durationChanged(this->duration());
}

void AudioRecorder::stop()
{
    // The last length is taken before the recorder stops, because duration() gives 00:00 once it
    // is in the stopped state.
    onDurationChanged(m_recorder.duration());
    m_stopRequested = true;
    m_recorder.stop();
}

void AudioRecorder::onStateChanged(QMediaRecorder::RecorderState state)
{
    emit durationChanged(duration());
    emit recordingChanged(state == QMediaRecorder::RecordingState);
    if (m_stopRequested && state == QMediaRecorder::StoppedState) {
        // Cleared before processing, so that this request is used up and a later stop from start()
        // or cancel() does not convert again.
        m_stopRequested = false;
        processRecording(m_recorder.outputLocation().toLocalFile());
    }
}

void AudioRecorder::processRecording(const QString &temporaryPath)
{
    const QFileInfo temporary(temporaryPath);
    // cancel() empties m_fileName, so an empty name means there is no target to convert to.
    if (temporaryPath.isEmpty() || !temporary.exists() || m_fileName.isEmpty()) {
        LOG_WARN() << "AudioRecorder: failed to process recording, file not exists"
                   << temporary.absoluteFilePath();
        return;
    }
    emit convertingStarted();
    m_conversion.setFuture(
        AudioRecorderConvert(temporary.absoluteFilePath(), m_fileName, m_resultEncodingType));
}

void AudioRecorder::onConverted()
{
    // A future can end without a result, for instance when its promise is destroyed unfinished.
    // The count is checked first because result() would then have nothing to return, and the case
    // is treated as a failed conversion.
    if (m_conversion.future().resultCount() > 0 && m_conversion.result()) {
        emit recordingFinished();
        return;
    }
    m_context->showError(tr("Не удалось сохранить голосовое сообщение"));
    emit recordingFailed();
}

// Also run on a change of user and from the destructor, so it has to work when nothing is being
// recorded.
void AudioRecorder::cancel()
{
    if (m_recorder.recorderState() != QMediaRecorder::StoppedState)
        m_recorder.stop();
    removeOutput();
    m_durationMs = 0;
    setFileName(QString());
}

} // namespace QmlApp

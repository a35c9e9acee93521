#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/services/audiofilestates.h"

namespace QmlApp {

class AudioPlayer;
class AudioRecorder;
/// Records a greeting from the microphone (at most ten minutes, as MP3), plays it back and
/// uploads it under the name the user typed. The page writes the state as the user acts;
/// the handler writes it where the player or the upload decides.
class RecordAudioFileHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ChatApi::Client *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QmlApp::FileState::Value fileState READ fileState WRITE setFileState NOTIFY
            fileStateChanged)
    Q_PROPERTY(QString textPosition READ textPosition NOTIFY textPositionChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)

public:
    static constexpr int kLongestSeconds = 600;

    explicit RecordAudioFileHandler(QObject *parent = nullptr);
    explicit RecordAudioFileHandler(const ClientContext *context, QObject *parent = nullptr);
    ~RecordAudioFileHandler() override;

    void attachContext(const ClientContext *context) override;

    ChatApi::Client *client() const { return m_client.data(); }
    bool enabled() const { return false; }
    bool busy() const { return false; }
    FileState::Value fileState() const { return m_fileState; }
    void setFileState(FileState::Value state);
    QString textPosition() const { return m_textPosition; }
    double position() const { return m_position; }
    double loadProgress() const { return m_loadProgress; }
    AudioRecorder *recorder() const { return m_recorder; }
    AudioPlayer *player() const { return m_player; }

    Q_INVOKABLE void removeAudio();
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void startPlaying();
    Q_INVOKABLE void pausePlaying();
    Q_INVOKABLE void stopPlaying();
    Q_INVOKABLE bool hasValidMic() const;
    Q_INVOKABLE void clear();
    Q_INVOKABLE void saveNewRecord(const QString &name);
    Q_INVOKABLE void abort();

public slots:
    void setClient(ChatApi::Client *client);

signals:
    void clientChanged(ChatApi::Client *client);
    void busyChanged(bool busy);
    void enabledChanged(bool enabled);
    void textPositionChanged();
    void positionChanged();
    void fileStateChanged();
    void loadProgressChanged();
    void newMelodyLoaded();

private:
    template<class Handler>
    friend bool AudioFileSwapUploader(Handler *, QPointer<ChatApi::Client> &, ChatApi::Client *);

    void attach(const ClientContext *context);
    void onPlayerStopped(bool stopped);
    void onPositionChanged(double position);
    void onRecordingDurationChanged();
    void onRecordingFinished();
    void onError();
    void onSuccess();
    void onProgress(qint64 bytesSent, qint64 bytesTotal);
    /// The part of the recording's length `seconds` make; 0 for a recording under a second.
    void showElapsed(int seconds);
    void setPosition(double position);
    void setTextPosition(const QString &text);
    void setLoadProgress(double progress);
    void upload();
    void reset();

    HeldContext m_context;
    QPointer<ChatApi::Client> m_client;
    AudioPlayer *m_player = nullptr;
    AudioRecorder *m_recorder = nullptr;
    FileState::Value m_fileState = FileState::Start;
    QString m_filePath;
    int m_durationSec = kLongestSeconds;
    double m_position = 0.0;
    QString m_textPosition;
    double m_loadProgress = 0.0;
    // The name waits for the recorder's conversion when saving comes before it ends.
    QString m_pendingName;
    bool m_converting = false;
};

} // namespace QmlApp

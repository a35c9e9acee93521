#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaRecorder>

#include <memory>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace QmlApp {

/// Records one voice message at a time from the chosen microphone into a temporary file in
/// a folder only the user may read, then converts it on a worker into the chat's voice
/// message folder and reports the finished file (or the failure).
class AudioRecorder : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(int sampleRate READ sampleRate WRITE setSampleRate NOTIFY sampleRateChanged)
    Q_PROPERTY(
        QString fileNameType READ fileNameType WRITE setFileNameType NOTIFY fileNameTypeChanged)
    Q_PROPERTY(int maxRecordDurationSec READ maxRecordDurationSec WRITE setMaxRecordDurationSec
            NOTIFY maxRecordDurationSecChanged)

public:
    /// MP3 results; any other type gives AAC in an M4A file.
    static constexpr int kMp3 = 1;

    explicit AudioRecorder(QObject *parent = nullptr);
    explicit AudioRecorder(const ClientContext *context, QObject *parent = nullptr);
    ~AudioRecorder() override;

    void attachContext(const ClientContext *context) override;

    QString fileName() const { return m_fileName; }
    /// "mm:ss" of the recording so far; "00:00" while stopped.
    QString duration() const;
    bool recording() const;
    int sampleRate() const;
    void setSampleRate(int rate);
    QString fileNameType() const { return m_fileNameType; }
    void setFileNameType(const QString &type);
    int maxRecordDurationSec() const { return int(m_maxDurationMs / 1000); }
    void setMaxRecordDurationSec(int seconds);
    void setResultEncodingType(int type);
    int resultEncodingType() const { return m_resultEncodingType; }

    /// The text of a length: capped at the maximum, half seconds and more rounded up.
    static QString durationText(qint64 durationMs, qint64 maxDurationMs);

    Q_INVOKABLE bool hasValidMic() const;
    /// False when nothing could be recorded (no microphone, no chat session or folder).
    Q_INVOKABLE bool start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE qlonglong durationMs() const { return m_durationMs; }

    /// Converts a finished temporary recording into fileName on a worker, then reports
    /// recordingFinished or recordingFailed; nothing without the file or a fileName.
    void processRecording(const QString &temporaryPath);

public slots:
    void setFileName(const QString &fileName);

signals:
    void fileNameChanged(const QString &fileName);
    void durationChanged(const QString &duration);
    void recordingChanged(bool recording);
    void convertingStarted();
    void recordingFinished();
    /// The conversion failed: no message is to be sent; the user was told.
    void recordingFailed();
    void sampleRateChanged();
    void fileNameTypeChanged();
    void maxRecordDurationSecChanged();
    void resultEncodingTypeChanged();

private slots:
    void onDurationChanged(qint64 duration);

private:
    void attach(const ClientContext *context);
    void onStateChanged(QMediaRecorder::RecorderState state);
    void onConverted();
    /// A new, exclusively created file in the private folder; empty on failure.
    QString createTemporaryFile();
    void removeOutput();

    HeldContext m_context;
    QMediaRecorder m_recorder;
    QMediaCaptureSession m_session;
    QFutureWatcher<bool> m_conversion;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_fileName;
    qint64 m_durationMs = 0;
    QString m_fileNameType = QStringLiteral("voice_message");
    qint64 m_maxDurationMs = 900000;
    int m_resultEncodingType = 0;
    bool m_stopRequested = false;
    QString m_suffix;
};

} // namespace QmlApp

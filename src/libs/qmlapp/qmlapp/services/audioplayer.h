#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtMultimedia/QMediaPlayer>

#include "qmlapp/heldcontext.h"

class QJSEngine;
class QQmlEngine;

namespace ks::phone {
class IAudioDevice;
}

namespace QmlApp {

/// Plays local audio files through the client's one shared media player and reports that
/// player's state: it keeps none of its own, so every instance shows the same playback and
/// starting one sound stops whatever played before.
class AudioPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        double playbackRate READ playbackRate WRITE setPlaybackRate NOTIFY playbackRateChanged)
    // Milliseconds as doubles: QML has no 64-bit integer type, and a double holds every
    // length a file can have exactly.
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString mediaPath READ mediaPath NOTIFY mediaPathChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool stopped READ stopped NOTIFY stoppedChanged)

public:
    /// Without services (or their player) every read gives the idle values and every
    /// operation does nothing.
    explicit AudioPlayer(const ClientContext *context, QObject *parent = nullptr);
    ~AudioPlayer() override;

    /// The absolute form of a media file's path, as the player names its source; empty stays
    /// empty.
    static QString absolutePath(const QString &path);

    /// QML's singleton: one per engine, over the client context handed to QML.
    static AudioPlayer *create(QQmlEngine *engine, QJSEngine *js);

    double playbackRate() const;
    double position() const;
    double duration() const;
    /// The absolute path of the shared player's local file; empty without one.
    QString mediaPath() const;
    bool playing() const;
    bool paused() const;
    bool stopped() const;

    /// Points the player at the chosen speaker (the system's default when the speaker is
    /// the default one) and applies the volume in percent. Nothing without a speaker.
    static void setupOutputDevice(QMediaPlayer *player,
        const QSharedPointer<ks::phone::IAudioDevice> &speaker, int volumePercent);
    /// Where a rate change seeks so that the back end takes the new rate at once: one
    /// millisecond back (1 from the start), never past the duration.
    static qint64 rateChangeSeekTarget(qint64 position, qint64 duration);

public slots:
    void play(const QString &media, qlonglong position = 0, double playbackRate = 1.0);
    void pause();
    void stop();
    /// Plays on only when the current media has audio.
    void resume();
    /// Goes to the millisecond nearest to `position`.
    void setPosition(double position);
    /// Makes the file the source without starting it or touching the output.
    void setMedia(const QString &media);
    void setPlaybackRate(double rate);

signals:
    void positionChanged(double position);
    void durationChanged(double duration);
    void mediaPathChanged(const QString &mediaPath);
    void playingChanged(bool playing);
    void pausedChanged(bool paused);
    void stoppedChanged(bool stopped);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void playbackRateChanged(double rate);

private:
    void setupOutput();
    QMediaPlayer *player() const { return m_player.data(); }

    HeldContext m_context;
    QPointer<QMediaPlayer> m_player;
};

} // namespace QmlApp

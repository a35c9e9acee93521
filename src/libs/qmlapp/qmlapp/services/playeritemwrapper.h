#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtMultimedia/QMediaPlayer>

#include "models/calllog/playableordownloadablemodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/audioplayer.h"

namespace QmlApp {

/// Plays the selected call-history entry's record through the shared player and keeps the
/// entry's own position, duration and rate in step, so that each entry resumes where the
/// user stopped listening. Changes of the shared player made for other media (a voice
/// message) do not reach the entry, except the rate.
class PlayerItemWrapper : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString callId READ callId NOTIFY callIdChanged)
    Q_PROPERTY(QString mediaPath READ mediaPath NOTIFY mediaPathChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)

public:
    /// QML's: the player comes with the engine's client context once complete.
    explicit PlayerItemWrapper(QObject *parent = nullptr);
    explicit PlayerItemWrapper(const ClientContext *context, QObject *parent = nullptr);
    ~PlayerItemWrapper() override;

    void attachContext(const ClientContext *context) override;

    QString callId() const;
    QString mediaPath() const;
    bool playing() const;
    bool paused() const;
    AudioPlayer *player() const { return m_player.data(); }

    Q_INVOKABLE void prepareObject(Models::PlayableOrDownloadableModel *model, int row);
    /// Loads the entry's record into the player; false without entry, record or player.
    Q_INVOKABLE bool prepareCurrentObject();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void setCurrentPosition(qlonglong value);
    Q_INVOKABLE void setPlaybackRate(double value);

signals:
    void itemReady();
    void positionChanged();
    void mediaStatusChanged();
    void durationChanged();
    void playerStopped();
    void callIdChanged();
    void playbackRateChanged(double rate);
    void mediaPathChanged(const QString &mediaPath);
    void playingChanged(bool playing);
    void pausedChanged(bool paused);

private:
    void attach(const ClientContext *context);
    /// The player holds the entry's record (the shared player's source is its file).
    bool holdsEntry() const;
    void loadEntry();

    QPointer<AudioPlayer> m_player;
    Models::IPlayablePtr m_entry;
    // The entry's stored position waits for the media to be buffered.
    bool m_loading = false;
};

} // namespace QmlApp

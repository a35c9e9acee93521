#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include "qmlapp/services/audioplayer.h"

namespace QmlApp {
class ClientContext;
}

/// The client's audio player over a media player of its own (the demo's context plays
/// nothing), with tones on disk for it to play.
class TestPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlApp::AudioPlayer *player READ player CONSTANT)

public:
    TestPlayer();
    ~TestPlayer() override;

    QmlApp::AudioPlayer *player() const { return m_player.get(); }
    /// A quiet tone of that many seconds in a WAV file; its absolute path, empty when it
    /// could not be written.
    Q_INVOKABLE QString writeTone(const QString &name, int seconds);
    /// Stops whatever plays, as when a test ends.
    Q_INVOKABLE void stop();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QmlApp::ClientContext> m_context;
    std::unique_ptr<QmlApp::AudioPlayer> m_player;
};

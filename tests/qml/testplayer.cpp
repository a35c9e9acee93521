#include "testplayer.h"

#include "qmlapp/audiofixture.h"
#include "qmlapp/clientcontext.h"

TestPlayer::TestPlayer()
    : m_context(std::make_unique<QmlApp::ClientContext>(QmlApp::ClientContext::Parts {}))
    , m_player(std::make_unique<QmlApp::AudioPlayer>(m_context.get()))
{
}

TestPlayer::~TestPlayer()
{
    // The player goes before the context whose media player it drives.
    m_player.reset();
}

QString TestPlayer::writeTone(const QString &name, int seconds)
{
    return audiotest::WriteTone(m_dir.filePath(name), seconds);
}

void TestPlayer::stop()
{
    m_player->stop();
}

/*
 * Puts a LocalPeer behind a QApplication: messages the peer receives are passed on as this
 * object's own signal, and calls are forwarded to it. Both isRunning and sendMessage go through
 * LocalPeer::isClient, so either can make this process the holder of a free id.
 */
#include "singleapplication/singleapplication.h"

#include "singleapplication/localpeer.h"

namespace singleapp {

SingleApplication::SingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_peer(new LocalPeer(id, this))
{
    connect(m_peer, &LocalPeer::messageReceived, this, &SingleApplication::messageReceived);
}

SingleApplication::~SingleApplication() = default;

bool SingleApplication::isRunning()
{
    return m_peer->isClient();
}

QString SingleApplication::id() const
{
    return m_peer->id();
}

void SingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activationWindow = window;
    // Dropping the earlier connection first keeps repeated calls from activating the window twice
    // per message.
    disconnect(m_activateOnMessage);
    if (activateOnMessage)
        m_activateOnMessage = connect(
            this, &SingleApplication::messageReceived, this, &SingleApplication::activateWindow);
}

void SingleApplication::activateWindow()
{
    QWidget *window = m_activationWindow;
    if (!window)
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

bool SingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_peer->sendMessage(message, timeout);
}

} // namespace singleapp

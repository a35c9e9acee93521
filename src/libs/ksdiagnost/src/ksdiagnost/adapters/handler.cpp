#include "ksdiagnost/adapters/handler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QTimer>

#include "ksdiagnost/adapters/channelpath.h"
#include "ksdiagnost/iexceptionhandler.h"

namespace ks::diagnost::adapters {

namespace {
// The watchdog needs a moment to open its server after its start; the pause runs in the
// event loop, never as a sleep of the client's GUI thread.
constexpr int kRetryPauseMs = 50;
} // namespace

Handler::Handler(const QString &serverName, IExceptionHandlerCallback *callback)
    : m_socket(new QLocalSocket(this))
    , m_callback(callback)
    , m_serverName(serverName)
{
    connect(m_socket, &QLocalSocket::connected, this, &Handler::OnConnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &Handler::OnError);
    connect(m_socket, &QLocalSocket::disconnected, this, &Handler::OnDisconnected);
    m_callback->ConnectingToServer(0);
    Connect();
}

Handler::~Handler()
{
    // The server sees the client go; nothing of this object may be called back meanwhile.
    m_socket->disconnect(this);
    // Only a client that ends on purpose gets here: it says so, and the watchdog need not
    // wait for a crash of it.
    if (m_connected && m_socket->write(&kGoodbye, 1) == 1)
        m_socket->flush();
    m_socket->abort();
}

void Handler::Connect()
{
    m_socket->connectToServer(CrashChannelPath(m_serverName), QIODevice::ReadWrite);
}

void Handler::OnConnected()
{
    m_connected = true;
    m_callback->ConnectedToServer();
    QDataStream stream(m_socket);
    stream << qint64(QCoreApplication::applicationPid());
}

void Handler::OnError(QLocalSocket::LocalSocketError)
{
    // A connection that closes is handled by OnDisconnected.
    if (m_connected)
        return;
    const qint32 attempt = m_attempts++;
    if (!m_callback->ConnectingToServer(attempt)) {
        m_callback->ConnectingToServerFailed();
        return;
    }
    // The socket may report the failure inside connectToServer: the next attempt starts
    // from the event loop, so a long series of attempts does not nest.
    QTimer::singleShot(kRetryPauseMs, this, &Handler::Connect);
}

void Handler::OnDisconnected()
{
    if (!m_connected)
        return;
    m_connected = false;
    m_attempts = 0;
    // A watchdog that quits on idle just as this client connects leaves it unwatched: its
    // crash would reach no one until the next start.
    if (m_callback->ConnectionLost())
        QTimer::singleShot(kRetryPauseMs, this, &Handler::Connect);
}

} // namespace ks::diagnost::adapters

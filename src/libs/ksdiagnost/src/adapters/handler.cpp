#include "adapters/handler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>

#include "adapters/channelpath.h"
#include "ksdiagnost/iexceptionhandler.h"

namespace ks::diagnost::adapters {

Handler::Handler(const QString &serverName, IExceptionHandlerCallback *callback)
    : m_socket(new QLocalSocket(this))
    , m_callback(callback)
    , m_serverName(serverName)
{
    connect(m_socket, &QLocalSocket::connected, this, &Handler::OnConnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &Handler::OnError);
    m_callback->ConnectingToServer(0);
    Connect();
}

Handler::~Handler()
{
    // The server sees the client go; nothing of this object may be called back meanwhile.
    m_socket->disconnect(this);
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
    // Once connected the client never reconnects, also not when the watchdog goes.
    if (m_connected)
        return;
    const qint32 attempt = m_attempts++;
    if (!m_callback->ConnectingToServer(attempt)) {
        m_callback->ConnectingToServerFailed();
        return;
    }
    // The socket may report the failure inside connectToServer: the next attempt starts
    // from the event loop, so a long series of attempts does not nest.
    QMetaObject::invokeMethod(this, &Handler::Connect, Qt::QueuedConnection);
}

} // namespace ks::diagnost::adapters

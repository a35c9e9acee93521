/*
 * Accepts local connections from crash-reporting clients and tells the callback when a client
 * comes and goes. A connection of the trusted user first waits in m_pending until its process id
 * is complete, then moves to m_clients and is announced; closing it removes it from both.
 * Everything runs in socket signals, so Listen needs a running event loop behind it.
 */
#include "ksdiagnost/adapters/crashgenerationserver.h"

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include "common/logger/logger.h"
#include "ksdiagnost/adapters/channelpath.h"
#include "ksdiagnost/adapters/clientinfo.h"
#include "singleapplication/peercredentials.h"

KS_LOG_CATEGORY("ksdiagnost.server");

namespace ks::diagnost::adapters {

CrashGenerationServer::CrashGenerationServer(
    const QString &serverName, ICrashGenerationServerCallback *callback)
    : m_server(new QLocalServer(this))
    , m_serverName(serverName)
    , m_callback(callback)
    , m_trustedUserId(singleapp::PeerCredentials::CurrentUserId())
{
    // Restricts the socket to its owner; it has to be set before listen(), which creates the
    // socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CrashGenerationServer::OnNewConnection);
}

CrashGenerationServer::~CrashGenerationServer()
{
    // Closing the connections must not call back into the crash server being destroyed.
    for (QLocalSocket *socket : m_server->findChildren<QLocalSocket *>())
        socket->disconnect(this);
    m_server->close();
}

QString CrashGenerationServer::SocketPath() const
{
    return CrashChannelPath(m_serverName);
}

bool CrashGenerationServer::Listen()
{
    const QString path = SocketPath();
    // A socket file left behind would make listen() fail with the address in use.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        LOG_ERROR() << "Can't listen on '" << path << "': " << m_server->errorString();
        return false;
    }
    return true;
}

void CrashGenerationServer::OnNewConnection()
{
    // One newConnection signal may stand for several waiting connections, so the queue is emptied
    // each time.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const qint64 userId = singleapp::PeerCredentials::UserIdOf(socket->socketDescriptor());
        // The sign is tested before the cast, which would turn a negative "unknown" into a huge
        // id. A refused socket enters neither map and has no slots connected.
        if (userId < 0 || quint64(userId) != m_trustedUserId) {
            LOG_WARN() << "Connection of another user (" << userId << ") refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_pending.insert(socket, PidFrame());
        connect(socket, &QLocalSocket::readyRead, this, &CrashGenerationServer::OnReadPID);
        connect(socket, &QLocalSocket::disconnected, this, &CrashGenerationServer::OnDisconnected);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before the connect above raise no further readyRead, so they are read
        // here.
        if (socket->bytesAvailable() > 0)
            ReadPid(socket);
    }
}

void CrashGenerationServer::OnReadPID()
{
    if (auto *socket = qobject_cast<QLocalSocket *>(sender()))
        ReadPid(socket);
}

void CrashGenerationServer::ReadPid(QLocalSocket *socket)
{
    const QByteArray bytes = socket->readAll();
    // Once the client is known, its bytes matter only for the goodbye, which marks the exit as
    // clean in the properties that ClientExited later receives.
    if (const auto client = m_clients.constFind(socket);
        client != m_clients.constEnd() && bytes.contains(kGoodbye)) {
        (*client)->Properties().insert(QLatin1String(kExitProperty), QLatin1String(kCleanExit));
        return;
    }
    auto pending = m_pending.find(socket);
    // Only the first value of a connection counts; anything after it is dropped.
    if (pending == m_pending.end() || !pending->Feed(bytes))
        return;
    // Read before the erase, which destroys the frame.
    const qint64 pid = pending->Pid();
    m_pending.erase(pending);
    const IClientInfoPtr client(new ClientInfo(pid));
    m_clients.insert(socket, client);
    m_callback->ClientConnected(client);
}

void CrashGenerationServer::OnDisconnected()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket)
        return;
    // A process id that came with the closing still counts (a client that crashes at once).
    if (socket->bytesAvailable() > 0)
        ReadPid(socket);
    // The socket is about to be deleted, so neither map may keep its pointer as a key. If the
    // process id never became complete, take() finds nothing and returns a default-constructed
    // pointer.
    m_pending.remove(socket);
    const IClientInfoPtr client = m_clients.take(socket);
    m_callback->ClientExited(client);
}

} // namespace ks::diagnost::adapters

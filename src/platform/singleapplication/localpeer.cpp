#include "singleapplication/localpeer.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include "singleapplication/peercredentials.h"

namespace singleapp {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "singleapplication.peer")

const QByteArray kAck = QByteArrayLiteral("ack");
const int kHeaderSize = 4;
// A connection that does not deliver its whole message in this time is dropped, so a
// stuck client cannot keep the running instance's socket busy.
const int kReadTimeoutMs = 5000;
// While the holder of the id has not started listening yet, a client tries again.
const int kConnectRetryMs = 50;

} // namespace

LocalPeer::LocalPeer(const QString &id, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_trustedUserId(PeerCredentials::CurrentUserId())
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return;
    m_socketPath = SocketPathFor(id, folder);
    m_lockFile = std::make_unique<QLockFile>(m_socketPath + QStringLiteral(".lock"));
    // Only a dead holder makes the lock stale: a running instance keeps it for days.
    m_lockFile->setStaleLockTime(0);
}

LocalPeer::~LocalPeer()
{
    if (m_server)
        m_server->close();
    m_lockFile.reset();
}

QString LocalPeer::RuntimeFolder()
{
    // Qt hands out the runtime folder only when it is this user's and owner-only.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    // Without one, a private folder of our own in the temporary folder. Its name can be
    // guessed, so it is used only when it is a real folder of this user.
    const QString folder = QDir::tempPath() + QStringLiteral("/ks-runtime-") +
        QString::number(PeerCredentials::CurrentUserId());
    return MakePrivateFolder(folder) ? folder : QString();
}

bool LocalPeer::MakePrivateFolder(const QString &folder)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions unixBits = ownerOnly | QFile::ReadGroup | QFile::WriteGroup |
        QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QDir().mkdir(folder, ownerOnly);
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != PeerCredentials::CurrentUserId()) {
        qCWarning(lcInstance).noquote().nospace()
            << "The single-instance folder " << folder << " is not this user's own";
        return false;
    }
    // Ours, so others cannot change it; only its permissions may need tightening.
    return (info.permissions() & unixBits) == ownerOnly || QFile::setPermissions(folder, ownerOnly);
}

QString LocalPeer::SocketPathFor(const QString &id, const QString &folder)
{
    // A readable part for people looking at the folder and a hash that keeps ids apart;
    // the whole name stays well inside the limit of a socket path.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString readable = id.left(32);
    readable.replace(unsafe, QStringLiteral("_"));
    const QByteArray hash =
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return FittedSocketPath(folder,
        QStringLiteral("ks-instance-") + readable + QLatin1Char('-') + QString::fromLatin1(hash));
}

QString LocalPeer::FittedSocketPath(const QString &folder, const QString &fileName)
{
    const QString wanted = folder + QLatin1Char('/') + fileName;
    const QByteArray native = QFile::encodeName(wanted);
    if (native.size() <= MaxSocketPathSize)
        return wanted;
    // A socket address cannot hold the path: a short place of our own, where the hash of the
    // whole path keeps the sockets of two deep folders apart.
    const QString shortName = fileName.left(20) + QLatin1Char('-') +
        QString::fromLatin1(
            QCryptographicHash::hash(native, QCryptographicHash::Sha256).toHex().left(20));
    const QString own =
        QStringLiteral("/ks-sockets-") + QString::number(PeerCredentials::CurrentUserId());
    for (const QString &temporary : { QDir::tempPath(), QStringLiteral("/tmp") }) {
        const QString path = temporary + own + QLatin1Char('/') + shortName;
        if (QFile::encodeName(path).size() <= MaxSocketPathSize &&
            MakePrivateFolder(temporary + own))
            return path;
    }
    // Listening there then fails and says so with the path.
    return wanted;
}

bool LocalPeer::isListening() const
{
    return m_server && m_server->isListening();
}

bool LocalPeer::isClient()
{
    if (!m_lockFile) {
        qCWarning(lcInstance).noquote().nospace()
            << "No private folder for the single-instance channel of " << m_id << "; running alone";
        return false;
    }
    if (m_lockFile->isLocked()) {
        if (!isListening())
            listen();
        return false;
    }
    if (!m_lockFile->tryLock(0)) {
        if (m_lockFile->error() == QLockFile::LockFailedError)
            return true;
        // Without a lock file nobody can be told apart; run alone rather than not at all.
        qCWarning(lcInstance).noquote().nospace()
            << "Can't create the single-instance lock '" << m_lockFile->error() << "' for "
            << m_socketPath;
        return false;
    }
    listen();
    return false;
}

bool LocalPeer::listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &LocalPeer::receiveConnection);
    }
    // We hold the lock, so a socket file here was left by a holder that crashed.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        qCCritical(lcInstance).noquote().nospace()
            << "Can't listen for single-instance messages on " << m_socketPath << ": "
            << m_server->errorString();
        return false;
    }
    return true;
}

bool LocalPeer::sendMessage(const QString &message, int timeout)
{
    if (!isClient())
        return false;
    const QByteArray payload = message.toUtf8();
    if (payload.size() > MaxMessageSize) {
        qCWarning(lcInstance).noquote().nospace()
            << "Single-instance message too long: " << payload.size() << " bytes";
        return false;
    }

    const QDeadlineTimer deadline(timeout < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeout));
    const auto remaining = [&deadline]() {
        return deadline.isForever() ? -1 : int(qMax<qint64>(1, deadline.remainingTime()));
    };
    QLocalSocket socket;
    forever {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(remaining()))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(
            deadline.isForever() ? kConnectRetryMs : qMin<qint64>(kConnectRetryMs, remaining()));
    }
    // The message may carry a number to call: it goes only to a holder of the same user.
    const qint64 holder = PeerCredentials::UserIdOf(socket.socketDescriptor());
    if (holder < 0 || quint64(holder) != m_trustedUserId) {
        qCWarning(lcInstance).noquote().nospace()
            << "Single-instance holder of another user (" << holder << ") refused";
        socket.abort();
        return false;
    }

    QByteArray frame(kHeaderSize, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    frame.append(payload);
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining()))
            return false;
    }
    while (socket.bytesAvailable() < kAck.size()) {
        if (!socket.waitForReadyRead(remaining()))
            return false;
    }
    return socket.read(kAck.size()) == kAck;
}

void LocalPeer::receiveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const qint64 userId = PeerCredentials::UserIdOf(socket->socketDescriptor());
        if (userId < 0 || quint64(userId) != m_trustedUserId) {
            qCWarning(lcInstance).noquote().nospace()
                << "Single-instance connection of another user (" << userId << ") refused";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket]() {
            socket->abort();
            socket->deleteLater();
        });
        timer->start(kReadTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { readMessage(socket); });
        readMessage(socket);
    }
}

void LocalPeer::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < kHeaderSize)
        return;
    const QByteArray header = socket->peek(kHeaderSize);
    const quint32 size = qFromBigEndian<quint32>(header.constData());
    if (size > quint32(MaxMessageSize)) {
        qCWarning(lcInstance).noquote().nospace()
            << "Single-instance message too long: " << size << " bytes; dropped";
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + qint64(size))
        return;
    socket->skip(kHeaderSize);
    const QString message = QString::fromUtf8(socket->read(size));

    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    for (QTimer *timer : socket->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    // Flushed now: the message may make this process quit before its event loop runs again.
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();

    emit messageReceived(message);
}

} // namespace singleapp

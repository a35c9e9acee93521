#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "singleapplication/singleapplication_export.h"

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace singleapp {

/// One end of the single-instance channel of an application id. The first process of the
/// user that asks holds the id (a lock file) and listens on a local socket beside it; every
/// later process is a client that can hand it one text message.
class SINGLEAPPLICATION_EXPORT LocalPeer : public QObject
{
    Q_OBJECT

public:
    /// Longest message accepted, in UTF-8 bytes.
    static constexpr int MaxMessageSize = 64 * 1024;

    explicit LocalPeer(const QString &id, QObject *parent = nullptr);
    ~LocalPeer() override;

    QString id() const { return m_id; }
    /// Full path of the socket; the lock file is this path with ".lock" appended.
    QString socketPath() const { return m_socketPath; }

    /// True while another live process holds the id. The first call that finds the id free
    /// takes it: a lock or socket left by a crashed holder is cleared, and this peer listens.
    bool isClient();
    /// Whether this peer holds the id and listens for messages.
    bool isListening() const;

    /// Hands the message to the holder of the id; true when it confirmed receipt within
    /// timeout ms (a negative time-out waits without limit). False when this peer is the
    /// holder itself or the message is too long.
    bool sendMessage(const QString &message, int timeout);

    /// Only connections from this user may deliver messages, and messages are handed only
    /// to a holder run by this user (the current user by default).
    void setTrustedUserId(uint userId) { m_trustedUserId = userId; }
    uint trustedUserId() const { return m_trustedUserId; }

    /// Longest path, in bytes, that a local socket's address holds: 108 less the terminating
    /// zero and the byte Qt keeps for a name in the abstract namespace.
    static constexpr int MaxSocketPathSize = 106;

    /// The socket path used for an application id in the given folder (see FittedSocketPath).
    static QString SocketPathFor(const QString &id, const QString &folder);
    /// The path of a socket named `fileName` in `folder`, within MaxSocketPathSize whatever
    /// the folder: when the folder is too deep, the name's start and a hash of the whole path
    /// in an owner-only folder of this user in the temporary folder (or /tmp). The same folder
    /// and name always give the same path, so every program of an installation meets there.
    static QString FittedSocketPath(const QString &folder, const QString &fileName);
    /// The user's private runtime folder, where the channel lives: the XDG runtime folder,
    /// else an owner-only folder of this user in the temporary folder. Empty when neither
    /// can be had; the peer then runs alone.
    static QString RuntimeFolder();

signals:
    void messageReceived(const QString &message);

private slots:
    void receiveConnection();

private:
    static bool MakePrivateFolder(const QString &folder);
    bool listen();
    void readMessage(QLocalSocket *socket);

    QString m_id;
    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lockFile;
    QLocalServer *m_server = nullptr;
    uint m_trustedUserId;
};

} // namespace singleapp

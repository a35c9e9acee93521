#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include <memory>

namespace ks::chat {

class LocalService;

/// Serves a simulated chat service over WebSocket, speaking the protocol of
/// WebSocketService: requests and replies by id (a repeated id is answered once, from the
/// first answer), pushes numbered per account and kept for a while so that a connection that
/// comes back gets what it missed, and "connection.attach" to carry a signed-in token over to
/// a new connection.
class WebSocketHost : public QObject
{
    Q_OBJECT

public:
    explicit WebSocketHost(LocalService *service, QObject *parent = nullptr);
    ~WebSocketHost() override;

    /// Serves wss with this identity from the next Listen on.
    void SetTls(const QSslCertificate &certificate, const QSslKey &key);
    /// Listens on address and port (0: a free one); false with ErrorText() when it cannot.
    bool Listen(const QHostAddress &address, quint16 port);
    QString ErrorText() const;
    /// ws:// or wss:// with the address and the port listened on.
    QUrl Url() const;
    int ConnectionCount() const;
    /// Ends every connection as a broken network would; the sign-ins stay valid.
    void DropConnections();
    void Close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ks::chat

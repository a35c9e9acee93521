#pragma once

#include "kschat/kschat_export.h"
#include "kschat/service.h"

#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

#include <memory>

class QSslConfiguration;

namespace ks::chat {

/// The chat service over the network: the library's JSON requests and the service's pushes
/// over one WebSocket (wss: TLS verified against the system's authorities plus the extra
/// ones the caller trusts).
///
/// Frames are JSON text. A request is {"id", "token", "method", "params"}; its reply
/// {"id", "error", "text", "data"} (plus "seq" for "login" and "connection.attach"). A push is
/// {"account", "seq", "update"}; a connection the service ended is {"lost", "error", "text"}.
/// After a reconnect every token signed in over this transport is attached again with
/// "connection.attach" {"since": last push seen}, the service replays the pushes missed since,
/// and every request not answered yet is sent again with the same id, which the service
/// answers once (a message send is also idempotent by its local id). Requests fail with 504
/// once their time-out passes, whether connected or not. A connection that stays down past
/// the outage time ends every sign-in over it with connectionLost (503).
class KSCHAT_EXPORT WebSocketService : public Service
{
    Q_OBJECT

public:
    struct Options
    {
        int requestTimeoutMs = 30000;
        int connectTimeoutMs = 10000; // TCP, TLS and WebSocket handshakes together
        int pingIntervalMs = 15000; // a connection without a pong for as long is dropped
        int minBackoffMs = 250; // the first retry; each further one waits twice as long
        // A service back after an outage is found within this; an attempt is one handshake.
        int maxBackoffMs = 5000;
        int stableAfterMs = 10000; // a connection up for as long starts the back-off over
        // Sign-ins are given up (connectionLost) once the connection stays down for as long,
        // so that the session above learns that it is offline (and the window says so).
        int outageMs = 5000;
    };

    explicit WebSocketService(const QUrl &url, QObject *parent = nullptr);
    ~WebSocketService() override;

    void SetOptions(const Options &options);
    /// The TLS set-up of wss connections (default: the system's). Peers are always verified.
    void SetSslConfiguration(const QSslConfiguration &configuration);
    /// Authorities trusted besides the configuration's (the operator's own, for example).
    void SetExtraCaCertificates(const QList<QSslCertificate> &certificates);

    QUrl GetUrl() const;
    /// Connects now (a request connects too); a lost connection is retried with back-off.
    void Open();
    /// Disconnects and stops retrying; waiting requests fail with 503.
    void Close();
    bool IsConnected() const override;

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override;

signals:
    /// Why a connection failed or ended (TLS errors included); retrying goes on.
    void connectionError(const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ks::chat

/*
 * Serves a LocalService over WebSocket with JSON text frames. Requests enter through OnFrame and
 * return through OnAnswer, while the service's signals lead to OnPushed and OnLost. A socket is
 * tied to an account by a login, by a request with a known token or by an attach, and pushes go
 * only to sockets tied to their account. Pushes are numbered and kept, so a client that attaches
 * again names the last number it saw and gets the later ones.
 */
#include "kschat_sim/websockethost.h"

#include "kschat_sim/localservice.h"
#include "service/servicestate.h"
#include "simlogging.h"
#include "transport/frames.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtNetwork/QSslConfiguration>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <deque>

namespace ks::chat {

namespace {

const qint64 kMaxFrameBytes = 16 * 1024 * 1024;
const int kBacklog = 2000; // pushes kept per account for connections that come back
// Counted over all connections together. Once an id has been pushed out by newer replies, a resend
// of it runs as a new request.
const int kRememberedReplies = 4000;

} // namespace

struct WebSocketHost::Private
{
    struct Connection
    {
        QHash<QString, QString> tokens; // token -> account
    };

    WebSocketHost *q;
    LocalService *service;
    QSslCertificate certificate;
    QSslKey key;
    std::unique_ptr<QWebSocketServer> server;
    QString error;
    // Being in this map means a socket is still served; handlers check it before they use a socket
    // kept from earlier.
    QHash<QWebSocket *, Connection> connections;
    // Numbers grow across restarts of the host, so a client's "since" stays meaningful.
    qint64 nextSeq = QDateTime::currentMSecsSinceEpoch() * 1000;
    QHash<QString, qint64> lastSeq; // account -> last push number
    QHash<QString, std::deque<QPair<qint64, QJsonObject>>> backlog;
    // The entry stays when its socket is deleted and the pointer turns null, so a resend still
    // counts as running and is not executed twice.
    QHash<QString, QPointer<QWebSocket>> inFlight; // request id -> the connection to answer
    QHash<QString, QJsonObject> answered; // request id -> reply frame
    // Ids in the order they were answered, oldest first. It changes together with answered, which
    // has no order of its own.
    std::deque<QString> answeredOrder;

    void Accept();
    void OnFrame(QWebSocket *socket, const QString &text);
    void Attach(QWebSocket *socket, const QString &id, const QString &token, qint64 since);
    void OnAnswer(const QString &id, const QString &method, const ServiceReply &reply);
    void OnPushed(const QString &account, const QJsonObject &update);
    void OnLost(const QString &token, int error, const QString &text);
    static void Send(QWebSocket *socket, const QJsonObject &frame);
    // An account without pushes gets the highest number given so far. Its first push will be above
    // that, because OnPushed increments before use.
    qint64 SeqOf(const QString &account) const { return lastSeq.value(account, nextSeq); }
};

WebSocketHost::WebSocketHost(LocalService *service, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->service = service;
    connect(
        service, &Service::pushed, this, [this](const QString &account, const QJsonObject &update) {
            d->OnPushed(account, update);
        });
    connect(service, &Service::connectionLost, this,
        [this](const QString &token, int error, const QString &text) {
            d->OnLost(token, error, text);
        });
}

WebSocketHost::~WebSocketHost()
{
    // The sockets are children of this object, and QObject deletes them only after d is gone.
    // Closing here first cuts their handlers, which use d.
    Close();
}

void WebSocketHost::SetTls(const QSslCertificate &certificate, const QSslKey &key)
{
    d->certificate = certificate;
    d->key = key;
}

bool WebSocketHost::Listen(const QHostAddress &address, quint16 port)
{
    // A repeated Listen ends the present connections even if the new address then cannot be used.
    Close();
    const bool secure = !d->certificate.isNull();
    d->server = std::make_unique<QWebSocketServer>(QStringLiteral("kschat-standin"),
        secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode);
    if (secure) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(d->certificate);
        configuration.setPrivateKey(d->key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients sign in by password
        d->server->setSslConfiguration(configuration);
    }
    connect(d->server.get(), &QWebSocketServer::newConnection, this, [this] { d->Accept(); });
    if (!d->server->listen(address, port)) {
        d->error = d->server->errorString();
        d->server.reset();
        return false;
    }
    return true;
}

QString WebSocketHost::ErrorText() const
{
    return d->error;
}

QUrl WebSocketHost::Url() const
{
    if (!d->server)
        return QUrl();
    QUrl url;
    url.setScheme(d->server->secureMode() == QWebSocketServer::SecureMode ? QStringLiteral("wss")
                                                                          : QStringLiteral("ws"));
    const QHostAddress address = d->server->serverAddress();
    url.setHost(address == QHostAddress::Any || address == QHostAddress::AnyIPv4
            ? QStringLiteral("127.0.0.1")
            : address.toString());
    url.setPort(d->server->serverPort());
    return url;
}

int WebSocketHost::ConnectionCount() const
{
    return int(d->connections.size());
}

void WebSocketHost::DropConnections()
{
    // The handlers are cut before the abort, so the disconnected handler does not run and
    // AccountLeft is not called: the accounts keep their status. deleteLater allows a call from
    // within a socket's own signal.
    const QList<QWebSocket *> sockets = d->connections.keys();
    d->connections.clear();
    for (QWebSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void WebSocketHost::Close()
{
    // Push numbers, backlog and remembered replies stay, so clients can resume after another
    // Listen.
    DropConnections();
    if (d->server) {
        d->server->close();
        d->server.reset();
    }
}

void WebSocketHost::Private::Accept()
{
    while (QWebSocket *socket = server->nextPendingConnection()) {
        // The server owns its pending sockets and would delete them with itself; from here they
        // belong to the host.
        socket->setParent(q);
        socket->setMaxAllowedIncomingMessageSize(kMaxFrameBytes);
        connections.insert(socket, Connection());
        QObject::connect(socket, &QWebSocket::textMessageReceived, q,
            [this, socket](const QString &text) { OnFrame(socket, text); });
        QObject::connect(socket, &QWebSocket::disconnected, q, [this, socket] {
            // Taken out first, so that the search below sees only the other sockets. An account
            // open on two sockets therefore leaves with the second one, not the first.
            const Connection gone = connections.take(socket);
            socket->deleteLater();
            // A person whose last connection ended shows offline, as with the real service.
            QSet<QString> accounts;
            for (const QString &account : gone.tokens)
                accounts.insert(account);
            for (const Connection &other : std::as_const(connections)) {
                for (const QString &account : other.tokens)
                    accounts.remove(account);
            }
            for (const QString &account : std::as_const(accounts))
                service->AccountLeft(account);
        });
    }
}

void WebSocketHost::Private::Send(QWebSocket *socket, const QJsonObject &frame)
{
    if (socket)
        socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void WebSocketHost::Private::OnFrame(QWebSocket *socket, const QString &text)
{
    // Text that is not a JSON object becomes an empty object and is dropped by the id check.
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString id = frame.value(frames::kId).toString();
    const QString method = frame.value(frames::kMethod).toString();
    const QString token = frame.value(frames::kToken).toString();
    if (id.isEmpty() || method.isEmpty()) {
        qCWarning(lcChatService) << "frame without id or method dropped";
        return;
    }
    // Handled before the look-up of answered ids and never remembered, so each attach replays the
    // backlog afresh. A missing "since" reads as 0 and brings all that is kept.
    if (method == frames::kAttach) {
        const QJsonObject params = frame.value(frames::kParams).toObject();
        return Attach(socket, id, token, qint64(params.value(QStringLiteral("since")).toDouble()));
    }
    // Ids are looked up without regard to the socket, so a client can resend over a new
    // connection.
    if (const auto it = answered.constFind(id); it != answered.constEnd())
        return Send(socket, *it); // a resend of a request already answered
    // Read before the insert, which would make it true for every request. If a request sent on one
    // socket is repeated on a second while it runs, the service is asked once and the second
    // socket gets the answer.
    const bool running = inFlight.contains(id);
    inFlight.insert(id, socket); // the answer goes where the request was last seen
    if (running)
        return;
    // Tied before the request is passed on, so that pushes it causes reach this socket too. An
    // unknown token ties nothing, and the request still goes to the service.
    const QString account = service->State().tokens.value(token);
    if (!account.isEmpty())
        connections[socket].tokens.insert(token, account);
    service->Request(token, method, frame.value(frames::kParams).toObject(), q,
        [this, id, method](const ServiceReply &reply) { OnAnswer(id, method, reply); });
}

void WebSocketHost::Private::Attach(
    QWebSocket *socket, const QString &id, const QString &token, qint64 since)
{
    const QString account = service->State().tokens.value(token);
    if (token.isEmpty() || account.isEmpty()) {
        Send(socket,
            QJsonObject { { frames::kId, id }, { frames::kError, ErrorUnauthorized },
                { frames::kText, QStringLiteral("not signed in") } });
        return;
    }
    connections[socket].tokens.insert(token, account);
    Send(socket,
        QJsonObject { { frames::kId, id }, { frames::kError, 0 },
            { frames::kData, QJsonObject { { frames::kAccount, account } } },
            { frames::kSeq, double(SeqOf(account)) } });
    // With 100, 101 and 102 kept and since 101, only 102 is sent. Pushes already dropped from the
    // backlog are not made up for.
    for (const auto &[seq, update] : backlog.value(account)) {
        if (seq > since)
            Send(socket,
                QJsonObject { { frames::kAccount, account }, { frames::kSeq, double(seq) },
                    { frames::kUpdate, update } });
    }
    // Only now: an update sent before the answer and the backlog would break their order.
    service->AccountBack(account);
}

void WebSocketHost::Private::OnAnswer(
    const QString &id, const QString &method, const ServiceReply &reply)
{
    QJsonObject frame { { frames::kId, id }, { frames::kError, reply.error },
        { frames::kText, reply.text }, { frames::kData, reply.data } };
    QWebSocket *socket = inFlight.take(id).data();
    // The token of a login is first known from its reply, so the socket is tied here. The number
    // added to the frame gives the client its first "since".
    if (reply.ok() && method == QLatin1String("login")) {
        const QJsonObject data = reply.data.toObject();
        const QString account = data.value(QStringLiteral("account")).toString();
        frame.insert(frames::kSeq, double(SeqOf(account)));
        // A dropped socket is not null until its deferred deletion runs, and operator[] would put
        // it back into the map.
        if (socket && connections.contains(socket))
            connections[socket].tokens.insert(
                data.value(QStringLiteral("token")).toString(), account);
    }
    // Remembered even when no socket is left to answer, for the client's resend.
    answered.insert(id, frame);
    answeredOrder.push_back(id);
    while (int(answeredOrder.size()) > kRememberedReplies) {
        answered.remove(answeredOrder.front());
        answeredOrder.pop_front();
    }
    if (socket && connections.contains(socket))
        Send(socket, frame);
    // Follows the reply for the same reason as in Attach.
    if (reply.ok() && method == QLatin1String("login"))
        service->AccountBack(frame.value(frames::kData).toObject().value("account").toString());
}

void WebSocketHost::Private::OnPushed(const QString &account, const QJsonObject &update)
{
    // One counter serves all accounts, so an account's numbers rise with gaps: pushes to A, B and
    // A may be 501, 502 and 503. A gap does not mean a lost push.
    const qint64 seq = ++nextSeq;
    lastSeq.insert(account, seq);
    auto &kept = backlog[account];
    kept.emplace_back(seq, update);
    while (int(kept.size()) > kBacklog)
        kept.pop_front();
    const QJsonObject frame { { frames::kAccount, account }, { frames::kSeq, double(seq) },
        { frames::kUpdate, update } };
    for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
        // A socket with two tokens of the account still gets the update once.
        const QList<QString> accounts = it->tokens.values();
        if (accounts.contains(account))
            Send(it.key(), frame);
    }
}

void WebSocketHost::Private::OnLost(const QString &token, int error, const QString &text)
{
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        // Only the token goes; the socket stays open and its other tokens keep receiving pushes.
        if (it->tokens.remove(token) > 0)
            Send(it.key(),
                QJsonObject {
                    { frames::kLost, token }, { frames::kError, error }, { frames::kText, text } });
    }
}

} // namespace ks::chat

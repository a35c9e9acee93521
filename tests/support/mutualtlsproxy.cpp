/*
 * Terminates TLS on a loopback port and copies the decrypted bytes to and from a plain TCP backend
 * on the same host. The constructor configures and starts the TLS server; accept() then takes each
 * waiting connection, records it and joins it to a backend socket of its own. From there the
 * connected lambdas move the data, so the thread needs a running event loop.
 */
#include "support/mutualtlsproxy.h"

#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

#include "support/httpcertificates.h"

namespace kstest {

MutualTlsProxy::MutualTlsProxy(
    quint16 backendPort, const QSslCertificate &clientAuthority, QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QSslServer>())
    , m_backendPort(backendPort)
{
    const HttpCertificates::Identity &identity = HttpCertificates::instance().signedServer();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    // With this one authority in the list, a client certificate signed by another, even one the
    // system trusts, fails verification.
    configuration.setCaCertificates({ clientAuthority });
    // By default a server socket asks for a certificate but goes on without one; VerifyPeer makes
    // a missing or invalid one end the handshake.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_server->setSslConfiguration(configuration);
    connect(m_server.get(), &QSslServer::pendingConnectionAvailable, this, &MutualTlsProxy::accept);
    connect(m_server.get(), &QSslServer::errorOccurred, this, [this] { ++m_refused; });
    // Port 0 lets the system pick a free port, which url() reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
}

MutualTlsProxy::~MutualTlsProxy() = default;

bool MutualTlsProxy::isListening() const
{
    return m_server->isListening();
}

QUrl MutualTlsProxy::url(const QString &pathAndQuery) const
{
    return QUrl(
        QStringLiteral("https://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(pathAndQuery));
}

void MutualTlsProxy::accept()
{
    while (m_server->hasPendingConnections()) {
        auto *client = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!client)
            continue;
        ++m_accepted;
        m_lastClientCertificate = client->peerCertificate();
        // The client is the parent, so deleting it after its disconnect deletes the backend socket
        // too.
        auto *backend = new QTcpSocket(client);
        connect(client, &QSslSocket::readyRead, backend,
            [client, backend] { backend->write(client->readAll()); });
        connect(backend, &QTcpSocket::readyRead, client,
            [client, backend] { client->write(backend->readAll()); });
        connect(backend, &QTcpSocket::disconnected, client, &QSslSocket::disconnectFromHost);
        connect(client, &QSslSocket::disconnected, client, &QObject::deleteLater);
        // Request bytes decrypted before readyRead was connected may raise no further signal, so
        // they are sent on here.
        connect(backend, &QTcpSocket::connected, client, [client, backend] {
            if (client->bytesAvailable() > 0)
                backend->write(client->readAll());
        });
        backend->connectToHost(QHostAddress::LocalHost, m_backendPort);
    }
}

} // namespace kstest

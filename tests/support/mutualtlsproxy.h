#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

#include <memory>

class QSslServer;

namespace kstest {

/// An HTTPS front for a plain kstest::HttpServer that demands a client certificate: it
/// presents the run's trusted server certificate, accepts only clients whose certificate the
/// given authority signed, and passes the bytes of each accepted connection to the server.
class MutualTlsProxy : public QObject
{
    Q_OBJECT

public:
    MutualTlsProxy(
        quint16 backendPort, const QSslCertificate &clientAuthority, QObject *parent = nullptr);
    ~MutualTlsProxy() override;

    bool isListening() const;
    /// "https://127.0.0.1:<port>" followed by the path.
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;

    /// Connections whose client certificate was accepted, and the certificate of the last.
    int acceptedConnections() const { return m_accepted; }
    QSslCertificate lastClientCertificate() const { return m_lastClientCertificate; }
    /// Handshakes refused, for instance for want of a client certificate.
    int refusedHandshakes() const { return m_refused; }

private:
    void accept();

    std::unique_ptr<QSslServer> m_server;
    quint16 m_backendPort;
    int m_accepted = 0;
    int m_refused = 0;
    QSslCertificate m_lastClientCertificate;
};

} // namespace kstest

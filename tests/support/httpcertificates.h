#pragma once

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

namespace kstest {

/// Certificates made with OpenSSL once per test run: an authority, a server certificate for
/// 127.0.0.1 and localhost signed by it, and an unrelated self-signed server certificate that
/// nothing trusts.
class HttpCertificates
{
public:
    struct Identity
    {
        QSslCertificate certificate;
        QSslKey key;
    };

    static const HttpCertificates &instance();

    const QSslCertificate &authority() const { return m_authority; }
    const Identity &signedServer() const { return m_signedServer; }
    const Identity &selfSignedServer() const { return m_selfSignedServer; }

private:
    HttpCertificates();

    QSslCertificate m_authority;
    Identity m_signedServer;
    Identity m_selfSignedServer;
};

} // namespace kstest

#pragma once

#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>

namespace kstest {

/// A client certificate for mutual TLS made for this run with the openssl tool: an authority
/// of its own, a certificate for client authentication signed by it, and both with the key
/// in a PKCS#12 bundle protected by a pass phrase.
struct ClientCertificate
{
    /// Writes the files into `folder`; null certificates when the tool failed.
    static ClientCertificate create(const QString &folder, const QString &passPhrase);

    bool isValid() const { return !certificate.isNull() && !authority.isNull(); }

    QString bundlePath;
    QString passPhrase;
    QSslCertificate certificate;
    QSslCertificate authority;
};

} // namespace kstest

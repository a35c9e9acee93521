#pragma once

#include <QtCore/QList>
#include <QtNetwork/QSslCertificate>

#include "common/kscommon_export.h"

class QSslConfiguration;
class QString;

namespace common::http {

/// Which servers the HTTP requests trust: the system's certificate store, plus authorities that
/// the process adds (from its settings, or a test's own authority).
class KSCOMMON_EXPORT TlsTrust
{
public:
    /// Replaces the process-wide extra authorities; requests sent afterwards trust them.
    /// A QNetworkAccessManager keeps each open connection with the trust it was made with, so
    /// a change reaches a host already connected to once the manager's connection cache is
    /// cleared.
    static void SetExtraCaCertificates(const QList<QSslCertificate> &certificates);
    static QList<QSslCertificate> ExtraCaCertificates();

    /// The authorities of the PEM file named by "Network/TrustedCaFile" of the settings file,
    /// trusted besides the system's (the operator's own); none when it names nothing. A named
    /// file that holds no certificate is an error. The client and its watchdog read it alike.
    static bool ReadTrustedAuthorities(
        const QString &settingsFile, QList<QSslCertificate> &authorities, QString &error);

    /// Makes `configuration` verify the peer against the system store, the extra authorities
    /// and `requestCaCertificates`.
    static void Apply(
        QSslConfiguration &configuration, const QList<QSslCertificate> &requestCaCertificates);
};

} // namespace common::http

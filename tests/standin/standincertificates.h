#pragma once

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

namespace standin {

/// The stand-in's TLS identity: its own authority and a server certificate for 127.0.0.1
/// and localhost signed by it.
struct Identity
{
    QSslCertificate authority;
    QSslCertificate certificate;
    QSslKey key;
    QString caFile; // the authority's PEM, for clients to trust
};

/// Reads the identity kept in folder, or makes a new one and keeps it there (the key
/// readable by the owner only) when there is none or it has expired.
bool LoadOrMakeIdentity(const QString &folder, Identity &identity, QString &error);

} // namespace standin

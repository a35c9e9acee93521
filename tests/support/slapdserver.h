#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace kstest {

/// A private OpenLDAP server (Debian's slapd) for one test: a generated configuration and
/// database in a temporary folder, the entries loaded from LDIF, plain LDAP and LDAP over TLS
/// (the run's trusted server certificate) on free ports of 127.0.0.1. Its schema adds what a
/// Windows domain directory has for users: the class "user" with "sAMAccountName" and the
/// binary "objectGUID". Anonymous clients may read everything.
class SlapdServer
{
public:
    /// `suffix` is the naming context, e.g. "dc=corp,dc=example".
    explicit SlapdServer(const QString &suffix);
    ~SlapdServer();
    SlapdServer(const SlapdServer &) = delete;
    SlapdServer &operator=(const SlapdServer &) = delete;

    /// Whether slapd is installed here.
    static bool isInstalled();

    /// Loads the entries and starts the server; false with errorString() when it did not come up.
    bool start(const QByteArray &ldif);
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    /// A PEM file of the authority that signed the TLS port's certificate.
    QString authorityFile() const;

    /// An LDIF entry of class "user" below the suffix with the account name and a 16-byte
    /// objectGUID.
    QByteArray userEntry(const QString &accountName, const QByteArray &objectGuid) const;

private:
    bool writeFiles();
    bool waitUntilListening(quint16 port);

    QString m_suffix;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    QString m_error;
};

} // namespace kstest

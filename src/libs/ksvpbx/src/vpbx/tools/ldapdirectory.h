#pragma once

#include <QtCore/QMutex>
#include <QtCore/QString>

#include "vpbx/tools/idomaindirectory.h"

namespace ks::vpbx::tools {

/// The domain directory over LDAP (OpenLDAP's client library). The domain controllers come
/// from the domain's "_ldap._tcp" DNS SRV record; every connection and operation is bounded
/// by a network time-out. The user's entry is found by account name; the bind uses the
/// user's Kerberos ticket when the GSSAPI mechanism is available, else it is anonymous.
class KSVPBX_EXPORT LdapDirectory : public IDomainDirectory
{
public:
    struct Options
    {
        /// Empty: the workstation's DNS domain.
        QString domain;
        /// Empty: the domain controllers of the domain's SRV record.
        QString host;
        /// The plain port; with a host from the SRV record, the record's port.
        int port = 389;
        int sslPort = 636;
        /// Empty: the account running the client ("DOMAIN\" and "@realm" are dropped).
        QString userName;
        /// A PEM file of authorities trusted for the TLS port besides the system's.
        QString caCertificateFile;
        int networkTimeoutMs = 5000;
    };

    LdapDirectory();
    explicit LdapDirectory(const Options &options);
    ~LdapDirectory() override;

    QString Domain() const override;
    bool IsConnectionAvailable(bool ssl) override;
    QString CurrentUserObjectGuid() override;
    /// The look-up itself, uncached.
    QString LookUpCurrentUserObjectGuid();

private:
    struct Server
    {
        QString host;
        int port;
    };
    QList<Server> Servers(bool ssl) const;
    QString UserName() const;

    const Options m_options;
    QMutex m_mutex;
    bool m_lookedUp = false;
    QString m_objectGuid;
};

} // namespace ks::vpbx::tools

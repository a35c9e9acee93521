#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QSharedPointer>

#include "vpbx/sessionstep.h"

namespace ks::vpbx {

namespace tools {
class IDomainDirectory;
class ObjectGuidLookup;
} // namespace tools

/// Sign-in with the Windows domain account: the service gets the user's directory GUID,
/// names a script of the domain that proves the user by a hash of a nonce, and hands out
/// tokens for the hash.
class DomainSignIn : public SessionStep
{
    Q_OBJECT

public:
    DomainSignIn(api::API *api, SessionData *data,
        const QSharedPointer<tools::IDomainDirectory> &directory, QObject *parent = nullptr);

    /// Known once the background look-up has answered; starts it when it has not run.
    bool IsAvailable();

public slots:
    void OnLdapInit();
    void OnLdapProcess();
    void OnLdapFinal();

signals:
    void ldapInitFinished();
    void ldapProcessFinished();
    void ldapAuthorized();
    void ldapFailed(int error, const QString &status);
    void availableChanged(bool available);

private slots:
    void OnObjectGuidKnown();
    void OnLdapInitFinished(const QJsonObject &json);
    void OnLdapProcessFinished(const QString &hash);
    void OnLdapFinalFinished(const QJsonObject &json);

private:
    void SendInit();
    /// Only https on a host of the user's own domain may prove the user.
    bool IsTrustedScript(const QUrl &url) const;
    void LdapFailed(const char *step, int error, const QString &status);

    QSharedPointer<tools::IDomainDirectory> m_directory;
    tools::ObjectGuidLookup *m_lookup;
    bool m_waitingForGuid = false;
};

} // namespace ks::vpbx

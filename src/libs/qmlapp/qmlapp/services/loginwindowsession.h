/*
 * Declares the adapter between the client's login object and the session interface the window
 * works with. It does not own the login: the guarded pointer turns null when that object goes.
 */
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include "qmlapp/services/iwindowsession.h"

namespace ks::login {
class Login;
}

/// The window's view of the client's login object. GUI thread only.
class LoginWindowSession : public IWindowSession
{
    Q_OBJECT

public:
    explicit LoginWindowSession(ks::login::Login *login, QObject *parent = nullptr);

    bool isRegistered(Service service) const override;
    bool wasRegistered(Service service) const override;
    bool isLogoutByUser() const override;
    QString account() const override;
    QString sipId() const override;
    bool chatAccessAllowed() const override;
    bool smsAccessAllowed() const override;
    int userStatus() const override;
    QDateTime doNotDisturbUntil() const override;
    void logout(bool byUser, bool unauthorize) override;
    bool signingInFromCache() const override { return m_fromCache; }

private:
    void followChatSession();
    void endSignInFromCache();

    QPointer<ks::login::Login> m_login;
    // The link to the current chat session's status signal, kept so that it can be cut before
    // another session is followed.
    QMetaObject::Connection m_statusConnection;
    // Set only in the constructor; once it has fallen it does not rise again.
    bool m_fromCache = false;
};

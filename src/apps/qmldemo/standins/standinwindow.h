#pragma once

#include <QtCore/QObject>

#include <functional>

#include "qmlapp/services/iwindowsession.h"

namespace standins {

/// Stands in for the sign-in the main window follows: signed out until told otherwise.
/// Invokable, so that Quick Tests drive it.
class WindowSession : public IWindowSession
{
    Q_OBJECT

public:
    using IWindowSession::IWindowSession;

    bool isRegistered(Service service) const override;
    bool wasRegistered(Service) const override { return m_signedIn; }
    bool isLogoutByUser() const override { return false; }
    QString account() const override { return QStringLiteral("demo"); }
    QString sipId() const override { return QStringLiteral("1001@demo.kavro.net"); }
    bool chatAccessAllowed() const override { return m_chatAccess; }
    bool smsAccessAllowed() const override { return true; }
    int userStatus() const override { return 3; }
    QDateTime doNotDisturbUntil() const override { return QDateTime(); }
    void logout(bool, bool) override { signOut(); }
    bool signingInFromCache() const override { return m_fromCache; }

    /// All three services registered.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();
    /// Which services are registered now (after a sign-in: a lost connection).
    Q_INVOKABLE void setServices(bool chat, bool vpbx, bool sip);
    Q_INVOKABLE void setChatAccess(bool allowed);
    /// Whether the start is signing in by itself from a stored sign-in not answered yet.
    Q_INVOKABLE void setSigningInFromCache(bool on);
    Q_INVOKABLE bool signedIn() const { return m_signedIn; }
    /// The next sign-in shows the onboarding again (as on a new computer).
    Q_INVOKABLE void resetOnboarding()
    {
        if (onResetOnboarding)
            onResetOnboarding();
    }

    std::function<void()> onResetOnboarding;

private:
    bool m_signedIn = false;
    bool m_chat = false;
    bool m_vpbx = false;
    bool m_sip = false;
    bool m_chatAccess = true;
    bool m_fromCache = false;
};

/// Stands in for the login object of "Solvek.Core": the password "demo" signs in, any other
/// is refused with the service's text.
class Login : public QObject
{
    Q_OBJECT

public:
    explicit Login(WindowSession *session, QObject *parent = nullptr);

    Q_INVOKABLE void loginWithPassword(const QString &login, const QString &password);
    Q_INVOKABLE void logout(bool byUser, bool unauth);

    /// The service's text of a refused password.
    static QString refusal();

signals:
    void authFailed(int error, const QString &status);
    void registerFailed(int error, const QString &status);

private:
    WindowSession *m_session;
};

} // namespace standins

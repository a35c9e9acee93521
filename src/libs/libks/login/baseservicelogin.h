#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

/// The common state model of the virtual-PBX, chat and SIP logins, so the login object and
/// the interface treat the three services alike.
class LIBKS_EXPORT BaseServiceLogin : public QObject
{
    Q_OBJECT

public:
    enum LoginState { kInitializing, kUnregistering, kUnregistered, kRegistering, kRegistered };
    Q_ENUM(LoginState)

    enum LoginType { kPassword, kCode, kLDAP, kSSO, kToken, kOIDC };
    Q_ENUM(LoginType)

    explicit BaseServiceLogin(QObject *parent = nullptr);
    ~BaseServiceLogin() override;

    /// Creates and connects the service's back end; the login object calls it once.
    virtual void initialize() = 0;

    LoginState GetState() const { return m_state; }
    LoginType GetLoginType() const { return m_loginType; }
    /// The key of the current state, e.g. "kRegistering", for log lines.
    QString GetStateName() const;
    /// True once the state has been kRegistered, until `ResetWasRegistered`.
    bool WasRegistered() const { return m_wasRegistered; }
    void ResetWasRegistered() { m_wasRegistered = false; }

    /// Registers the login's value types with the meta-object system (idempotent).
    static void RegisterMetaTypes();

signals:
    void stateChanged(ks::login::BaseServiceLogin::LoginState state);
    void loginTypeChanged(ks::login::BaseServiceLogin::LoginType type);
    /// Once per object, the first time the state becomes kUnregistered.
    void initialized();
    /// The service refused the credentials.
    void unauthorized(int error, const QString &status);
    /// The connection to the service or its registration failed.
    void failed(int error, const QString &status);

public slots:
    void setState(ks::login::BaseServiceLogin::LoginState state);
    void setLoginType(ks::login::BaseServiceLogin::LoginType type);

private:
    LoginState m_state = kInitializing;
    LoginType m_loginType = kPassword;
    bool m_wasRegistered = false;
    bool m_initializedSent = false;
};

} // namespace ks::login

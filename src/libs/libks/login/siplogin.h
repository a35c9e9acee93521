#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

#include "libks/login/baseservicelogin.h"

namespace ks::phone {
class ILogin;
}

namespace ks::login {

/// The service login of SIP registration: registers the chosen SIP identity through the
/// telephony engine and mirrors the engine's registration as the shared login state.
class LIBKS_EXPORT SipLogin : public BaseServiceLogin
{
    Q_OBJECT

public:
    /// Gives the telephony engine's login object; asked once, by `initialize`.
    using EngineLoginSource = std::function<QSharedPointer<ks::phone::ILogin>()>;

    explicit SipLogin(EngineLoginSource engineLogin, QObject *parent = nullptr);
    ~SipLogin() override;

    void initialize() override;
    /// No state check: the login object calls it only while unregistered.
    void login(const QString &sipId, const QString &password);
    void logout();
    /// A fresh REGISTER while registered: a registrar that restarted or failed over has
    /// forgotten us, and nobody calls us until the next refresh otherwise.
    void refreshRegistration();

    QSharedPointer<ks::phone::ILogin> GetEngineLogin() const { return m_engineLogin; }

private slots:
    void onAuthFailed(int error, const QString &status);
    void onRegisterFailed(int error, const QString &status);

private:
    EngineLoginSource m_engineLoginSource;
    QSharedPointer<ks::phone::ILogin> m_engineLogin;
    QString m_sipId;
    QString m_password;
};

} // namespace ks::login

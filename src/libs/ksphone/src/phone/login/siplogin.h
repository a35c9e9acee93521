#pragma once

#include "phone/login/ilogin.h"

namespace ks::phone {
class IAccount;
}

namespace ks::phone::login {

/// The SIP login over the phone's account: three registration errors in a row become one
/// registerFailed followed by a logout.
class SIPLogin final : public ILogin
{
    Q_OBJECT

public:
    static constexpr int RegistrationAttempts = 3;

    /// The account must outlive the login.
    explicit SIPLogin(IAccount *account);

    QString UserID() const override;
    QString GetPassword() const override;
    bool IsRegistered() const override;
    bool GetAccountOption() const override;
    void EnableAccountOption() override;

public slots:
    void Login(const QString &sipId, const QString &password) override;
    void Logout() override;
    void RefreshRegistration() override;

signals:
    void login(QString sipID, QString password);
    void logout();

protected slots:
    void OnRegistering();
    void OnRegistered();
    void OnUnregistered();
    void OnRegisterError(int error, const QString &status);
    void OnRegisterLost();
    void OnRegisterRecovered();

private:
    IAccount *m_account;
    int m_attempts = 0;
    bool m_registered = false;
};

} // namespace ks::phone::login

/*
 * Declares the ILoginService implementation that forwards to one Login object and adds two flags
 * of its own. Login is only forward-declared here, so code that uses the result of GetLogin must
 * include its header.
 */
#pragma once

#include "libks/app/iloginservice.h"

namespace ks::login {
class Login;
struct LoginServices;
} // namespace ks::login

namespace ks::app {

/// The client's sign-in behind the shell's login seam: owns the login object and passes its
/// moments on.
class LIBKS_EXPORT LoginService : public ILoginService
{
    Q_OBJECT

public:
    LoginService(const ks::login::LoginServices &services, QObject *parent = nullptr);
    ~LoginService() override;

    ks::login::Login *GetLogin() const { return m_login; }

    bool IsReady() const override { return m_ready; }
    bool IsRegistered() const override;
    bool IsSipRegistered() const override;
    bool IsChatRegistered() const override;
    bool IsVpbxRegistered() const override;
    bool IsAutoLogin() const override;
    QString CurrentAccount() const override;
    QString SipIdentity() const override;
    QString UserLogin() const override;
    QString UserId() const override;
    QString ProductId() const override;
    QString AuthApiUrl() const override;
    QSharedPointer<ks::chat::ISession> GetChatSession() const override;
    ks::phone::IACSFactory *GetCallControlFactory() const override;
    bool IsWaitingForSsoRedirect() const override;
    void HandleSsoRedirect(const QUrl &url) override;

public slots:
    void LoginWithSso(const QString &productId) override;

private:
    // Made in the constructor as a Qt child of this object, so it must not be deleted by hand.
    ks::login::Login *m_login = nullptr;
    // Goes from false to true with Login's ready signal and is not reset by a sign-out.
    bool m_ready = false;
    // Covers the product sign-on only; IsWaitingForSsoRedirect adds the OIDC sign-in.
    bool m_ssoWaiting = false;
};

} // namespace ks::app

#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "libks/libks_export.h"

class QUrl;

namespace ks::chat {
class ISession;
}

namespace ks::phone {
class IACSFactory;
}

namespace ks::app {

/// The sign-in as the rest of the client sees it: the virtual-PBX, chat and SIP logins behind
/// one object. The hub owns it as a Qt child; the settings manager follows it too.
class LIBKS_EXPORT ILoginService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ILoginService() override;

    /// True once ready() has been emitted.
    virtual bool IsReady() const = 0;
    /// The chat, SIP and virtual-PBX logins are all registered.
    virtual bool IsRegistered() const = 0;
    virtual bool IsSipRegistered() const = 0;
    virtual bool IsChatRegistered() const = 0;
    virtual bool IsVpbxRegistered() const = 0;
    /// The start signs in by itself with what the login cache holds.
    virtual bool IsAutoLogin() const = 0;
    /// The account being signed in or signed in; empty before.
    virtual QString CurrentAccount() const = 0;
    /// The SIP identity signed in; empty while none is.
    virtual QString SipIdentity() const = 0;
    /// The user login typed or remembered; empty when there is none.
    virtual QString UserLogin() const = 0;
    /// The signed-in user's identifier; empty when there is none.
    virtual QString UserId() const = 0;
    /// The product the virtual PBX named for the signed-in user; empty before.
    virtual QString ProductId() const = 0;
    /// The virtual-PBX session's sign-on service address; empty without a session.
    virtual QString AuthApiUrl() const = 0;
    /// The chat session; made when the login object initialises, null before.
    virtual QSharedPointer<ks::chat::ISession> GetChatSession() const = 0;
    /// The virtual-PBX session as call-control provider factory; null before sign-in.
    virtual ks::phone::IACSFactory *GetCallControlFactory() const = 0;
    /// A single sign-on of this process waits for the browser's redirect.
    virtual bool IsWaitingForSsoRedirect() const = 0;
    /// Hands the redirect to the waiting single sign-on.
    virtual void HandleSsoRedirect(const QUrl &url) = 0;

public slots:
    /// Starts a single sign-on for the product.
    virtual void LoginWithSso(const QString &productId) = 0;

signals:
    /// Once, when the service logins have initialised; always before `registered`.
    void ready();
    void registered();
    void unregistered();
    /// One of the SIP, chat and virtual-PBX logins went to the unregistered state.
    void anyUnregistered();
    void chatRegistered();
    void chatAuthorized();
    void chatUnauthorized();
    /// The signed-in user or the user's access rights changed.
    void userChanged();
    /// The user asked for a sign-in with a password.
    void passwordLoginStarted();
    /// The virtual PBX accepted a Windows-domain sign-in.
    void ldapAuthorized();
};

} // namespace ks::app

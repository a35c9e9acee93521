#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QWeakPointer>

#include "libks/app/iloginservice.h"
#include "libks/libks_export.h"
#include "webapi/apiclient/apienvironment.h"

namespace ks::chat {
class ISession;
}

namespace ks::app {

/// The web API clients' view of the sign-in: the chat session's credentials and addresses,
/// the virtual PBX's sign-on address, the client's identity and the shared network access
/// manager. It follows the login: `initialized` when all services are registered,
/// `unregistered` when the user signed out, and every event the chat session reports.
class LIBKS_EXPORT SessionApiEnvironment : public ChatApi::ApiEnvironment
{
    Q_OBJECT

public:
    /// Both must outlive this object.
    SessionApiEnvironment(
        ILoginService *login, QNetworkAccessManager *network, QObject *parent = nullptr);
    ~SessionApiEnvironment() override;

    QString chatAccount() const override;
    QString chatHash() const override;
    QString chatApiUrl() const override;
    QString authApiUrl() const override;
    QString userAgent() const override;
    QString productId() const override;
    QNetworkAccessManager *networkAccessManager() const override { return m_network; }

private:
    QSharedPointer<ks::chat::ISession> session() const;
    /// Listens to the login's current chat session, which exists from the login's `ready`.
    void followSession();

    QPointer<ILoginService> m_login;
    QNetworkAccessManager *m_network;
    QWeakPointer<ks::chat::ISession> m_followed;
    QMetaObject::Connection m_events;
};

} // namespace ks::app

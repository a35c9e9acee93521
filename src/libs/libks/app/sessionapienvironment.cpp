#include "libks/app/sessionapienvironment.h"

#include "kschat/ievent.h"
#include "kschat/isession.h"

namespace ks::app {

SessionApiEnvironment::SessionApiEnvironment(
    ILoginService *login, QNetworkAccessManager *network, QObject *parent)
    : ChatApi::ApiEnvironment(parent)
    , m_login(login)
    , m_network(network)
{
    if (!login)
        return;
    connect(login, &ILoginService::ready, this, &SessionApiEnvironment::followSession);
    connect(login, &ILoginService::registered, this, [this] {
        followSession();
        emit initialized();
    });
    connect(login, &ILoginService::unregistered, this, &ChatApi::ApiEnvironment::unregistered);
    followSession();
}

SessionApiEnvironment::~SessionApiEnvironment() = default;

QSharedPointer<ks::chat::ISession> SessionApiEnvironment::session() const
{
    return m_login ? m_login->GetChatSession() : nullptr;
}

void SessionApiEnvironment::followSession()
{
    const QSharedPointer<ks::chat::ISession> current = session();
    if (current == m_followed.toStrongRef())
        return;
    disconnect(m_events);
    m_followed = current;
    if (!current)
        return;
    m_events = connect(current.data(), &ks::chat::ISession::eventReceived, this,
        [this](const ks::chat::IEventPtr &event) {
            if (event)
                emit eventReceived(event->GetJson());
        });
}

QString SessionApiEnvironment::chatAccount() const
{
    const auto current = session();
    // The user of the session's Basic credentials, which go with its password hash.
    return current ? current->GetBasicAuthUser() : QString();
}

QString SessionApiEnvironment::chatHash() const
{
    const auto current = session();
    return current ? current->GetPassword() : QString();
}

QString SessionApiEnvironment::chatApiUrl() const
{
    const auto current = session();
    return current ? current->GetApiUrl() : QString();
}

QString SessionApiEnvironment::authApiUrl() const
{
    return m_login ? m_login->AuthApiUrl() : QString();
}

QString SessionApiEnvironment::userAgent() const
{
    const auto current = session();
    return current ? current->GetUserAgent() : QString();
}

QString SessionApiEnvironment::productId() const
{
    return m_login && session() ? m_login->ProductId() : QString();
}

} // namespace ks::app

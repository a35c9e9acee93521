/*
 * Relays three login signals as the one `ready` and asks the login for the session on each call,
 * so nothing is cached here.
 */
#include "qmlapp/loginsessionsource.h"

#include "kschat/isession.h"
#include "libks/app/iloginservice.h"

namespace QmlApp {

LoginSessionSource::LoginSessionSource(ks::app::ILoginService *login, QObject *parent)
    : ks::gui::IChatSessionSource(parent)
    , m_login(login)
{
    if (!login)
        return;
    connect(login, &ks::app::ILoginService::ready, this, &IChatSessionSource::ready);
    connect(login, &ks::app::ILoginService::chatAuthorized, this, &IChatSessionSource::ready);
    connect(login, &ks::app::ILoginService::chatRegistered, this, &IChatSessionSource::ready);
}

ks::chat::ISessionPtr LoginSessionSource::GetChatSession() const
{
    // The QPointer turns null once the login service is destroyed.
    return m_login ? m_login->GetChatSession() : nullptr;
}

} // namespace QmlApp

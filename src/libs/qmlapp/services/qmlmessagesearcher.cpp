/*
 * Gives the message search its event tracker and chat session from the services, set directly or
 * taken from the context, and ties it to the login's chat sign-in and sign-out signals.
 */
#include "services/qmlmessagesearcher.h"

#include "libks/login/login.h"
#include "services/callservices.h"

namespace QmlApp {

QmlMessageSearcher::QmlMessageSearcher(QObject *parent)
    : Models::MessageSearcher(parent)
{
}

void QmlMessageSearcher::attachContext(const ClientContext *context)
{
    if (!m_services)
        setServices(callsOf(context));
}

void QmlMessageSearcher::setServices(CallServices *services)
{
    // Null leaves m_services empty, so a later attachContext can still supply the engine's.
    m_services = services;
    if (!services)
        return;
    QPointer<CallServices> held = services;
    SetTracker([held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    });
    auto *login = services->login();
    // The session is looked up on each call, so a new sign-in needs no new setter call.
    SetSession([held]() -> ks::chat::ISessionPtr {
        ks::login::Login *current = held ? held->login() : nullptr;
        return current ? current->GetChatSession() : nullptr;
    });
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, this, &QmlMessageSearcher::EnsureSearchQuery);
    connect(login, &ks::login::Login::chatUnregistered, this, &QmlMessageSearcher::OnUnregistered);
}

} // namespace QmlApp

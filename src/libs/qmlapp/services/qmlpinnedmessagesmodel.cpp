#include "services/qmlpinnedmessagesmodel.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "libks/login/login.h"
#include "services/callservices.h"
#include "services/chatdownloads.h"

namespace QmlApp {

QmlPinnedMessagesModel::QmlPinnedMessagesModel(QObject *parent)
    : Models::PinnedMessagesModel(parent)
{
}

void QmlPinnedMessagesModel::componentComplete()
{
    if (!m_services)
        setServices(CallServices::ofQmlObject(this));
}

void QmlPinnedMessagesModel::setServices(CallServices *services)
{
    m_services = services;
    if (!services)
        return;
    QPointer<CallServices> held = services;
    Models::MessageListEnvironment environment;
    environment.session = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    environment.download = ChatAttachmentDownload(services);
    environment.fetch = ChatAutomaticFetch(services);
    setEnvironment(std::move(environment));
    auto *login = services->login();
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, this, &QmlPinnedMessagesModel::initialize);
    connect(
        login, &ks::login::Login::chatUnregistered, this, &QmlPinnedMessagesModel::onUnregistered);
    if (login->GetChatSession())
        initialize();
}

} // namespace QmlApp

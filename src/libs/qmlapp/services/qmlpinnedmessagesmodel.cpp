/*
 * Sets up the pinned message list with a small environment: session, clipboard, download and
 * fetch. Services come from setServices or, failing that, from the context; the login's signals
 * then start the model and tell it of a sign-out.
 */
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

void QmlPinnedMessagesModel::attachContext(const ClientContext *context)
{
    if (!m_services)
        setServices(callsOf(context));
}

void QmlPinnedMessagesModel::setServices(CallServices *services)
{
    m_services = services;
    if (!services)
        return;
    QPointer<CallServices> held = services;
    Models::MessageListEnvironment environment;
    environment.session = [held]() -> ks::chat::ISessionPtr {
        return held ? held->chatSession() : nullptr;
    };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    environment.download = ChatAttachmentDownload(services);
    environment.fetch = ChatAutomaticFetch(services);
    // Comes before the connections and the direct start below, since initialize may run from
    // either and needs the environment.
    setEnvironment(std::move(environment));
    if (auto *login = services->login()) {
        connect(
            login, &ks::login::Login::chatRegistered, this, &QmlPinnedMessagesModel::initialize);
        connect(login, &ks::login::Login::chatUnregistered, this,
            &QmlPinnedMessagesModel::onUnregistered);
    }
    // Covers a chat that signed in before the connection was made, whose signal has already
    // passed.
    if (services->chatSession())
        initialize();
}

} // namespace QmlApp

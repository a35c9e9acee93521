#include "services/qmlsharedfilesmodel.h"

#include <QtQml/QQmlEngine>

#include "common/tools/externallink.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "services/callservices.h"
#include "services/chatdownloads.h"
#include "ui/messagepreviewprovider.h"

namespace QmlApp {

Models::MessageListEnvironment SharedListEnvironment(CallServices *services)
{
    QPointer<CallServices> held = services;
    Models::MessageListEnvironment environment;
    environment.session = [held]() -> ks::chat::ISessionPtr {
        return held ? held->chatSession() : nullptr;
    };
    // The models let only local files and web and mail links through.
    environment.openUrl = [](const QUrl &url) { return tools::url::OpenExternalLink(url); };
    environment.showFile = [held](const QString &path) { return held && held->showFile(path); };
    environment.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false);
    };
    environment.download = ChatAttachmentDownload(services);
    environment.fetch = ChatAutomaticFetch(services);
    return environment;
}

QmlSharedFilesModel::QmlSharedFilesModel(QObject *parent)
    : Models::SharedFilesModel(parent)
{
}

void QmlSharedFilesModel::attachContext(const ClientContext *context)
{
    if (QQmlEngine *engine = qmlEngine(this)) {
        if (auto *provider = dynamic_cast<ks::gui::MessagePreviewProvider *>(
                engine->imageProvider(QStringLiteral("preview"))))
            provider->RegisterModel(this);
    }
    if (!m_services)
        setServices(callsOf(context));
}

void QmlSharedFilesModel::setServices(CallServices *services)
{
    m_services = services;
    if (services)
        setEnvironment(SharedListEnvironment(services));
}

} // namespace QmlApp

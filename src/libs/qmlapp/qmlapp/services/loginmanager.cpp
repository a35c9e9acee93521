#include "qmlapp/services/loginmanager.h"

#include <QtCore/QUrl>

#include "common/logger/logger.h"
#include "libks/login/login.h"
#include "libks/webservices/weblinks.h"
#include "models/glue/uiglue.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/callservices.h"

KS_LOG_CATEGORY("qmlapp.login");

namespace QmlApp {

LoginManager::LoginManager(CallServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

LoginManager *LoginManager::create(QQmlEngine *engine, QJSEngine *js)
{
    CallServices *services = ContextAttached::callsOf(ClientContext::create(engine, js));
    if (!services)
        LOG_WARN() << "LoginManager has no call services: its actions do nothing";
    return new LoginManager(services);
}

void LoginManager::Login(const QString &login, const QString &password)
{
    ks::login::Login *service = m_services ? m_services->login() : nullptr;
    if (service)
        service->loginWithPassword(login, password);
}

void LoginManager::OpenHelpUrl()
{
    if (!m_services)
        return;
    m_services->openUrl(QUrl(ks::links::LoginHelpUrl()));
    m_services->sendEvent(QStringLiteral("login"), QStringLiteral("LoginClickHelp"));
}

void LoginManager::OpenMoreAboutProductUrl()
{
    if (m_services)
        m_services->openUrl(QUrl(ks::links::ClientProductUrl()));
}

void LoginManager::OpenSettings()
{
    if (Glue::UiGlue *ui = m_services ? m_services->parts().uiGlue : nullptr)
        ui->changeTab(settings::MainWindowTab_Settings);
}

} // namespace QmlApp

/*
 * Carries out the login page's actions by passing each one straight to a service of the client
 * context. The login object and the UI glue are fetched anew for each action and tested for null,
 * so an action whose service is absent is skipped.
 */
#include "qmlapp/services/loginmanager.h"

#include <QtCore/QUrl>

#include "common/logger/logger.h"
#include "libks/login/login.h"
#include "libks/webservices/weblinks.h"
#include "models/glue/uiglue.h"
#include "qmlapp/clientcontext.h"

KS_LOG_CATEGORY("qmlapp.login");

namespace QmlApp {

LoginManager::LoginManager(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

// A missing context is logged but still yields an object, so QML has something to call. No parent
// is set, which leaves ownership to the caller.
LoginManager *LoginManager::create(QQmlEngine *engine, QJSEngine *js)
{
    const ClientContext *context = ClientContext::create(engine, js);
    if (!context)
        LOG_WARN() << "LoginManager has no client context: its actions do nothing";
    return new LoginManager(context);
}

void LoginManager::Login(const QString &login, const QString &password)
{
    ks::login::Login *service = m_context->login();
    if (service)
        service->loginWithPassword(login, password);
}

void LoginManager::OpenHelpUrl()
{
    m_context->openUrl(QUrl(ks::links::LoginHelpUrl()));
    m_context->sendEvent(QStringLiteral("login"), QStringLiteral("LoginClickHelp"));
}

void LoginManager::OpenMoreAboutProductUrl()
{
    m_context->openUrl(QUrl(ks::links::ClientProductUrl()));
}

void LoginManager::OpenSettings()
{
    if (Glue::UiGlue *ui = m_context->ui())
        ui->changeTab(settings::MainWindowTab_Settings);
}

} // namespace QmlApp

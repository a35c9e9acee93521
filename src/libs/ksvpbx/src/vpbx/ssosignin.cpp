#include "vpbx/ssosignin.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/errorcode.h"
#include "vpbx/sessiondata.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {
const QString WaitForAuthState = QStringLiteral("SSOWAITFORAUTH");
} // namespace

SsoSignIn::SsoSignIn(api::API *api, SessionData *data, int pollIntervalMs, QObject *parent)
    : SessionStep(api, data, parent)
    , m_pollTimer(new QTimer(this))
{
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(pollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &SsoSignIn::OnSsoWaitForAuth);
    connect(&Data(), &SessionData::stateExited, m_pollTimer, &QTimer::stop);
}

void SsoSignIn::OnSsoGetProviders()
{
    LOG_DEBUG() << "OnSsoGetProviders()";
    if (!Track(Api()->PostSsoGetProviders(Data().productUuid, Data().app), this,
            &SsoSignIn::OnSsoProvidersReceived, &SsoSignIn::ssoFailed))
        emit ssoFailed(0, QString());
}

void SsoSignIn::OnSsoProvidersReceived(const QJsonObject &json)
{
    LOG_DEBUG() << "SSO providers received";
    QList<IVPBX::SsoProvider> providers;
    for (const QJsonValue &item : json.value(QLatin1String("providers")).toArray()) {
        const QJsonObject object = item.toObject();
        IVPBX::SsoProvider provider;
        provider.providerId = object.value(QLatin1String("provider_id")).toInt();
        provider.providerName = object.value(QLatin1String("provider_name")).toString();
        provider.active = object.value(QLatin1String("active")).toBool();
        provider.protocol = object.value(QLatin1String("protocol")).toString();
        providers.append(provider);
    }
    emit ssoProvidersReceived(providers);
}

void SsoSignIn::SelectSsoProvider(int providerId)
{
    if (State() != QLatin1String("SSOSELECTPROVIDER")) {
        LOG_ERROR() << "SelectSsoProvider: wrong state " << State();
        emit ssoFailed(0, QString());
        return;
    }
    LOG_DEBUG() << "SelectSsoProvider()";
    if (!Track(Api()->PostSsoSamlGetAuthRequest(Data().productUuid, Data().app, providerId), this,
            &SsoSignIn::OnSsoUrlReceived, &SsoSignIn::ssoFailed))
        emit ssoFailed(0, QString());
}

void SsoSignIn::OnSsoUrlReceived(const QJsonObject &json)
{
    LOG_DEBUG() << "SSO auth url received";
    Data().ssoSessionId = json.value(QLatin1String("sso_session_uid")).toString();
    const QString url = json.value(QLatin1String("url")).toString();
    if (url.isEmpty() || Data().ssoSessionId.isEmpty()) {
        emit ssoFailed(0, QString());
        return;
    }
    emit ssoUrlReceived(url, Data().ssoSessionId);
}

void SsoSignIn::OnSsoWaitForAuth()
{
    if (State() != WaitForAuthState)
        return;
    if (!Track(Api()->PostSsoSamlGetTokens(Data().app, Data().ssoSessionId), this,
            &SsoSignIn::OnSsoGetTokensReceived, &SsoSignIn::OnSsoGetTokensFailed))
        emit ssoFailed(0, QString());
}

void SsoSignIn::OnSsoGetTokensFailed(int error, const QString &status)
{
    // The user has not finished signing on yet: ask again. The state's own time-out ends the
    // wait when the user never does.
    if (error == ErrorCode::SSO_SESSION_FOUND_NO_TOKENS) {
        m_pollTimer->start();
        return;
    }
    emit ssoFailed(error, status);
}

void SsoSignIn::OnSsoGetTokensReceived(const QJsonObject &json)
{
    LOG_DEBUG() << "SSO auth tokens received";
    if (Data().StoreTokens(json, SessionData::Missing::Clears)) {
        emit ssoAuthorized();
        return;
    }
    emit ssoFailed(0, QString());
}

} // namespace ks::vpbx

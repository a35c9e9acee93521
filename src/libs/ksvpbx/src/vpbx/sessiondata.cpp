#include "vpbx/sessiondata.h"

namespace ks::vpbx {

SessionData::SessionData(QObject *parent)
    : QObject(parent)
{
}

void SessionData::SetAuthToken(const QString &token)
{
    if (token == m_authToken)
        return;
    m_authToken = token;
    emit authTokenChanged(token);
}

void SessionData::SetRefreshToken(const QString &token)
{
    if (token == m_refreshToken)
        return;
    m_refreshToken = token;
    emit refreshTokenChanged(token);
}

bool SessionData::StoreTokens(const QJsonObject &reply, Missing missing)
{
    const QString authKey = QStringLiteral("auth_token");
    const QString refreshKey = QStringLiteral("refresh_token");
    if (missing == Missing::Clears || reply.contains(authKey))
        SetAuthToken(reply.value(authKey).toString());
    if (missing == Missing::Clears || reply.contains(refreshKey))
        SetRefreshToken(reply.value(refreshKey).toString());
    return !m_authToken.isEmpty();
}

void SessionData::ClearSession()
{
    authParams = IVPBX::AuthorizationParams();
    SetAuthToken(QString());
    SetRefreshToken(QString());
    confirmationCode.clear();
    sipAccounts.clear();
    objectGuid.clear();
    scriptUrl.clear();
    nonce.clear();
    hash.clear();
}

} // namespace ks::vpbx

#include "vpbx/sessionupkeep.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>

#include "common/logger/logger.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/errorcode.h"
#include "vpbx/sessiondata.h"

KS_LOG_CATEGORY("ksvpbx.session");

namespace ks::vpbx {

namespace {

const char CheckProperty[] = "check";

qint64 Truncated(const QJsonValue &value)
{
    const double number = value.toDouble();
    return number > -9.2e18 && number < 9.2e18 ? qint64(number) : 0;
}

} // namespace

SessionUpkeep::SessionUpkeep(api::API *api, SessionData *data, int maxRetries, QObject *parent)
    : SessionStep(api, data, parent)
    , m_maxRetries(maxRetries)
{
    connect(&Data(), &SessionData::stateExited, this,
        [this] { m_sipListRetries = m_checkTokenRetries = m_refreshRetries = Retries(); });
}

void SessionUpkeep::Retry(Retries &retries, void (SessionUpkeep::*trigger)(), const char *what)
{
    if (retries.count >= m_maxRetries) {
        LOG_WARN() << what << " failed " << retries.count + 1 << " times in a row; giving up.";
        return;
    }
    ++retries.count;
    emit(this->*trigger)();
}

// --- SIP accounts -------------------------------------------------------------------------------

void SessionUpkeep::GetSipList(const QString &check)
{
    LOG_DEBUG() << "GetSipList()";
    api::Request *request = Api()->GetCredentialsSip();
    if (!Track(request, this, &SessionUpkeep::OnGetSipListFinished,
            &SessionUpkeep::OnGetSipListFailed)) {
        OnGetSipListFailed();
        return;
    }
    // The reply handler reads back what it checks.
    request->setProperty(CheckProperty, check);
}

void SessionUpkeep::OnGetSipListFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Get sip list response received...";
    m_sipListRetries = Retries();
    Data().sipAccounts.clear();
    QSet<QString> sipIds;
    for (const QJsonValue &item : json.value(QLatin1String("data")).toArray()) {
        const QString entry = item.toString();
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        Data().sipAccounts.append({ entry.left(colon), entry.mid(colon + 1) });
        sipIds.insert(entry.left(colon));
    }

    const QString check = sender() ? sender()->property(CheckProperty).toString() : QString();
    if (!check.isEmpty()) {
        if (sipIds.contains(check))
            return;
        LOG_DEBUG() << "Check sip list: "
                    << QStringList(sipIds.cbegin(), sipIds.cend()).join(QStringLiteral(", "))
                    << " not contains " << check;
        emit unauthorized(ErrorCode::EMPTY_SIP_LIST, QStringLiteral("Current SIP was deleted"));
        return;
    }
    emit sipListReceived(Data().sipAccounts);
    if (Data().sipAccounts.isEmpty()) {
        LOG_DEBUG() << "Received empty SIP list";
        emit unauthorized(ErrorCode::EMPTY_SIP_LIST, QStringLiteral("Received empty SIP list"));
    }
}

void SessionUpkeep::OnGetSipListFailed()
{
    LOG_DEBUG() << "Get sip list failed!";
    Retry(m_sipListRetries, &SessionUpkeep::getSipListFailed, "Get sip list");
}

// --- Token check --------------------------------------------------------------------------------

void SessionUpkeep::CheckToken()
{
    LOG_DEBUG() << "CheckToken()";
    if (!Track(Data().AuthToken().isEmpty() ? nullptr : Api()->PostCheck(), this,
            &SessionUpkeep::OnCheckTokenFinished, &SessionUpkeep::OnCheckTokenFailed))
        OnCheckTokenFailed();
}

void SessionUpkeep::OnCheckTokenFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Check token response received...";
    m_checkTokenRetries = Retries();
    IVPBX::AuthorizationParams params;
    params.accountId = json.value(QLatin1String("account_id")).toInt();
    params.productId = json.value(QLatin1String("product_id")).toInt();
    params.abonentId = json.value(QLatin1String("abonent_id")).toInt();
    params.pointId = json.value(QLatin1String("point_id")).toInt();
    params.expiration = Truncated(json.value(QLatin1String("expiration")));
    params.app = json.value(QLatin1String("app")).toString();
    params.authMethod = json.value(QLatin1String("authMethod")).toString();
    Data().authParams = params;
    emit authParamsReceived(params);
    emit authParamsReceivedJson(json);
}

void SessionUpkeep::OnCheckTokenFailed()
{
    LOG_DEBUG() << "Check token failed!";
    Retry(m_checkTokenRetries, &SessionUpkeep::checkTokenFailed, "Check token");
}

// --- Token refresh ------------------------------------------------------------------------------

void SessionUpkeep::RefreshToken()
{
    LOG_DEBUG() << "RefreshToken()";
    const QString refreshToken = Data().RefreshToken();
    if (!Track(refreshToken.isEmpty() ? nullptr : Api()->PostRefresh(refreshToken), this,
            &SessionUpkeep::OnRefreshTokenFinished, &SessionUpkeep::OnRefreshTokenFailed)) {
        LOG_DEBUG() << "Refresh token failed!";
        Retry(m_refreshRetries, &SessionUpkeep::refreshTokenFailed, "Refresh token");
    }
}

void SessionUpkeep::OnRefreshTokenFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Refresh token response received...";
    // Only what the reply holds replaces a token.
    const bool authorised = Data().StoreTokens(json, SessionData::Missing::Keeps);
    emit authTokenPairRefreshed(Data().AuthToken(), Data().RefreshToken());
    if (authorised) {
        m_refreshRetries = Retries();
        emit authorized();
        return;
    }
    LOG_DEBUG() << "Refresh token failed!";
    Retry(m_refreshRetries, &SessionUpkeep::refreshTokenFailed, "Refresh token");
}

void SessionUpkeep::OnRefreshTokenFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Refresh token failed!";
    if (error == ErrorCode::TOKEN_EXPITED) {
        LOG_ERROR() << QStringLiteral("unauthorized error (%1/'%2')").arg(error).arg(status);
        LOG_DEBUG() << "reset authorization...";
        emit unauthorized(error, status);
        return;
    }
    Retry(m_refreshRetries, &SessionUpkeep::refreshTokenFailed, "Refresh token");
}

// --- Sign-out -----------------------------------------------------------------------------------

void SessionUpkeep::Unauthorize()
{
    LOG_DEBUG() << "Unauthorize()";
    if (!Track(Data().AuthToken().isEmpty() ? nullptr : Api()->PostLogoff(), this,
            &SessionUpkeep::OnUnauthorizeFinished, &SessionUpkeep::OnUnauthorizeFailed))
        OnUnauthorizeFailed();
}

void SessionUpkeep::OnUnauthorizeFinished()
{
    LOG_DEBUG() << "Unauthorize finished!";
    emit unauthorizeSuccessed();
}

void SessionUpkeep::OnUnauthorizeFailed()
{
    LOG_DEBUG() << "Unauthorize failed!";
    emit unauthorizeFailed();
}

// --- Password change ----------------------------------------------------------------------------

void SessionUpkeep::ChangePassword(const QString &password)
{
    LOG_DEBUG() << "ChangePassword()";
    Data().password = password;
    if (password.isEmpty()) {
        OnChangePasswordFailed(0, QStringLiteral("Password cannot be empty"));
        return;
    }
    if (Data().AuthToken().isEmpty()) {
        OnChangePasswordFailed(0, QStringLiteral("Token is empty"));
        return;
    }
    if (!Track(Api()->PostCredentialsUser(password), this, &SessionUpkeep::OnChangePasswordFinished,
            &SessionUpkeep::OnChangePasswordFailed))
        OnChangePasswordFailed(0, QString());
}

void SessionUpkeep::OnChangePasswordFinished()
{
    LOG_DEBUG() << "Change password response received...";
    emit passwordChanged(Data().password);
}

void SessionUpkeep::OnChangePasswordFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Change password failed!";
    Fail(error, status);
}

// --- Auth ticket --------------------------------------------------------------------------------

void SessionUpkeep::RequestAuthTicket()
{
    LOG_DEBUG() << "RequestAuthTicket()";
    if (Data().RefreshToken().isEmpty()) {
        OnRequestTicketFailed(0, QStringLiteral("Token is empty"));
        return;
    }
    // Not tied to the state: a token refresh on the way does not stop it.
    if (!Track(Api()->PostAuthTicketStep1(Data().RefreshToken()), this,
            &SessionUpkeep::OnRequestTicketFinished, &SessionUpkeep::OnRequestTicketFailed,
            Tie::Free))
        OnRequestTicketFailed(0, QString());
}

void SessionUpkeep::OnRequestTicketFinished(const QJsonObject &json)
{
    LOG_DEBUG() << "Ticket received...";
    const QString ticket = json.value(QLatin1String("ticket")).toString();
    if (ticket.isEmpty()) {
        OnRequestTicketFailed(500, QStringLiteral("Invalid response for ticket request!"));
        return;
    }
    emit authTicketReceived(ticket);
}

void SessionUpkeep::OnRequestTicketFailed(int error, const QString &status)
{
    LOG_DEBUG() << "Request ticket failed!";
    Fail(error, status);
}

} // namespace ks::vpbx

#pragma once

#include <QtCore/QJsonObject>

#include "vpbx/ivpbx.h"
#include "vpbx/sessionstep.h"

namespace ks::vpbx {

/// What a registered session does: fetch and check the SIP accounts, check the token for the
/// authorisation parameters, refresh the tokens, sign out, change the password and ask for
/// auth tickets. Upkeep requests that fail are retried a bounded number of times in a row.
class SessionUpkeep : public SessionStep
{
    Q_OBJECT

public:
    SessionUpkeep(api::API *api, SessionData *data, int maxRetries, QObject *parent = nullptr);

public slots:
    /// Fetches the SIP accounts; with `check`, only tests that that SIP id is still among them.
    void GetSipList(const QString &check = QString());
    void CheckToken();
    void RefreshToken();
    void Unauthorize();
    void ChangePassword(const QString &password);
    void RequestAuthTicket();

signals:
    void sipListReceived(const ks::vpbx::IVPBX::SipAccounts &sips);
    void getSipListFailed();
    void authParamsReceived(const ks::vpbx::IVPBX::AuthorizationParams &params);
    void authParamsReceivedJson(const QJsonObject &json);
    void checkTokenFailed();
    void authTokenPairRefreshed(const QString &authToken, const QString &refreshToken);
    void authorized();
    void refreshTokenFailed();
    void unauthorizeSuccessed();
    void unauthorizeFailed();
    void passwordChanged(const QString &password);
    void authTicketReceived(const QString &ticket);
    void unauthorized(int error, const QString &status);

private slots:
    void OnGetSipListFinished(const QJsonObject &json);
    void OnGetSipListFailed();
    void OnCheckTokenFinished(const QJsonObject &json);
    void OnCheckTokenFailed();
    void OnRefreshTokenFinished(const QJsonObject &json);
    void OnRefreshTokenFailed(int error, const QString &status);
    void OnUnauthorizeFinished();
    void OnUnauthorizeFailed();
    void OnChangePasswordFinished();
    void OnChangePasswordFailed(int error, const QString &status);
    void OnRequestTicketFinished(const QJsonObject &json);
    void OnRequestTicketFailed(int error, const QString &status);

private:
    struct Retries
    {
        int count = 0;
    };
    /// Emits the retry trigger unless this kind failed too often in a row.
    void Retry(Retries &retries, void (SessionUpkeep::*trigger)(), const char *what);

    const int m_maxRetries;
    Retries m_sipListRetries;
    Retries m_checkTokenRetries;
    Retries m_refreshRetries;
};

} // namespace ks::vpbx

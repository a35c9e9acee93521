#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "vpbx/ivpbx.h"

namespace ks::vpbx {

/// The values of one session that its flows read and write, with the two tokens, whose
/// changes are announced. Plain data otherwise: the flows and the session share it.
class SessionData : public QObject
{
    Q_OBJECT

public:
    enum class Missing {
        Clears, // a sign-in reply without a token clears the stored one
        Keeps, // a refresh reply without a token keeps the stored one
    };

    explicit SessionData(QObject *parent = nullptr);

    QString AuthToken() const { return m_authToken; }
    QString RefreshToken() const { return m_refreshToken; }
    void SetAuthToken(const QString &token);
    void SetRefreshToken(const QString &token);
    /// Takes "auth_token" and "refresh_token" of a reply; true when an authorisation token is
    /// stored afterwards.
    bool StoreTokens(const QJsonObject &reply, Missing missing);
    /// What falling back to UNREGISTERED forgets. User name, password, app, two-factor token,
    /// product UUID and single-sign-on session stay.
    void ClearSession();

    QString stateName = QStringLiteral("UNKNOWN");
    QString username;
    QString password;
    QString app;
    QString confirmationCode;
    QString twoFactorToken;
    QString productUuid;
    QString ssoSessionId;
    QString objectGuid;
    QString scriptUrl;
    QString nonce;
    QString hash;
    IVPBX::SipAccounts sipAccounts;
    IVPBX::AuthorizationParams authParams;

signals:
    void authTokenChanged(const QString &token);
    void refreshTokenChanged(const QString &token);
    /// Every state of the login machine that is left: requests of that state stop.
    void stateExited();

private:
    QString m_authToken;
    QString m_refreshToken;
};

} // namespace ks::vpbx

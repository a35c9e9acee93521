#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <utility>

#include "libks/libks_export.h"

class QNetworkAccessManager;

namespace ChatApi {
class Api;
}

namespace ks::login {

/// The browser sign-in with OpenID Connect (authorisation code with PKCE): fetches the
/// provider's configuration, opens its page in the browser, takes the redirect back, trades
/// the code for the service's tokens and fetches the SIP accounts.
class LIBKS_EXPORT SsoLogin : public QObject
{
    Q_OBJECT

public:
    using SipList = QList<std::pair<QString, QString>>;
    using Browser = std::function<void(const QUrl &)>;

    static const QString kClientId;
    static const QString kRedirectUri;

    explicit SsoLogin(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~SsoLogin() override;

    /// Starts a sign-in; a second call starts over.
    void login();
    /// The URL the browser sent to the redirect address.
    void processRedirect(const QUrl &url);
    void setAuthUrl(const QString &url);
    void setDeviceId(const QString &id) { m_deviceId = id; }
    bool isInProgress() const { return m_inProgress; }
    void setInProgress(bool on) { m_inProgress = on; }
    /// Opens the provider's page; the system browser unless replaced.
    void setBrowser(Browser browser) { m_browser = std::move(browser); }

    /// n characters of the unreserved alphabet, base64url-encoded without padding.
    static QString randomToken(int n);
    static QString challengeOf(const QString &verifier);
    /// The user-visible text of a failure kind (1 to 5) and code.
    static QString errorText(int kind, int code);

signals:
    void finished(const ks::login::SsoLogin::SipList &sipList, const QString &authToken,
        const QString &refreshToken);
    void failed(const QString &error);

private:
    void fail(int kind, int code);
    void failFromBody(const QByteArray &body);
    void requestSipList(const QString &authToken, const QString &refreshToken);
    void reset();
    /// Whether the token request may go to `endpoint`: https on the sign-in's own host.
    bool isOwnTokenEndpoint(const QUrl &endpoint) const;

    ChatApi::Api *m_api = nullptr;
    Browser m_browser;
    QUrl m_authUrl;
    bool m_inProgress = false;
    QString m_deviceId;
    QString m_tokenEndpoint;
    QString m_codeVerifier;
    QString m_codeChallenge;
    QString m_state;
};

} // namespace ks::login

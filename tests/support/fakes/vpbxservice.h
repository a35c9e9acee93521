#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>

#include "support/httpserver.h"

namespace kstest::fakes {

/// The operator's virtual-PBX services on a kstest::HttpServer: the authorisation service at
/// "/", the client API (call control) under "/vpbx/v1/", the corporate address book under
/// "/addressbook/", and a Windows domain's hash script under "/domain/". Every route answers
/// one account's happy path (canned replies in the services' envelope); a test or the local
/// stand-in scripts other answers per route.
///
///     kstest::HttpServer server(kstest::HttpServer::Tls::Trusted);
///     kstest::fakes::VpbxService vpbx(server);
///     session->SetAuthApiUrl(vpbx.authApiUrl().toString());
///     vpbx.fail(VpbxService::authPath("auth/vpbx"), 1102);   // a wrong password
class VpbxService
{
public:
    /// What the account's replies carry.
    struct Account
    {
        QString authToken = QStringLiteral("auth-token-1");
        QString refreshToken = QStringLiteral("refresh-token-1");
        /// After a refresh.
        QString renewedAuthToken = QStringLiteral("auth-token-2");
        QString renewedRefreshToken = QStringLiteral("refresh-token-2");
        qint64 productId = 12345;
        /// "id:password" entries of "credentials/sip".
        QStringList sipAccounts { QStringLiteral("100@pbx.example:sip-secret-100"),
            QStringLiteral("101@pbx.example:sip-secret-101") };
        /// The token check's reply members.
        QJsonObject authParams { { QStringLiteral("account_id"), 7 },
            { QStringLiteral("product_id"), 12345 }, { QStringLiteral("abonent_id"), 88 },
            { QStringLiteral("point_id"), 3 }, { QStringLiteral("expiration"), 1893456000.7 },
            { QStringLiteral("app"), QStringLiteral("Z.EROROV") },
            { QStringLiteral("authMethod"), QStringLiteral("password") } };
        QString ticket = QStringLiteral("ticket-1");
        QString twoFactorToken = QStringLiteral("two-factor-token-1");
        /// A person's second factor: the code its sign-in then waits for (empty: none).
        QString twoFactorCode;
        /// The code a sign-in by one-time code expects of this person (empty: the person has
        /// none, and asking for one is refused as an unknown login).
        QString oneTimeCode;
        QStringList twoFactorSms { QStringLiteral("+7 900 ***-**-01") };
        QStringList twoFactorEmail { QStringLiteral("u***@example.com") };
        QString nonce = QStringLiteral("nonce-1");
        QString domainHash = QStringLiteral("domain-hash-1");
        QJsonArray ssoProviders { QJsonObject { { QStringLiteral("provider_id"), 5 },
            { QStringLiteral("provider_name"), QStringLiteral("Corporate IdP") },
            { QStringLiteral("active"), true },
            { QStringLiteral("protocol"), QStringLiteral("saml") } } };
        QString ssoUrl = QStringLiteral("https://idp.example/sso?request=1");
        /// A person of a company that signs on through its identity providers (ssoProviders):
        /// the company's product (empty: none). The sign-on's page is the server's
        /// "/sso/idp/<provider>?session=<id>"; once it is opened, the session has the tokens.
        QString ssoProductUuid;
        QString ssoSessionUid = QStringLiteral("sso-session-1");
        /// The identity provider's page of the browser sign-in (never fetched by tests).
        QString oidcAuthorizationEndpoint = QStringLiteral("https://idp.example/authorize");
        QString apiKey = QStringLiteral("api-key-1");
        QString commandId = QStringLiteral("cmd-from-service-1");
        int conferenceId = 42;
    };

    explicit VpbxService(HttpServer &server);
    VpbxService(HttpServer &server, const Account &account);

    HttpServer &server() const { return m_server; }
    const Account &account() const { return m_account; }

    QUrl authApiUrl() const;
    QUrl clientApiUrl() const;
    QUrl addressBookApiUrl() const;
    /// The domain's hash script, on "localhost" (a host of the domain "localhost").
    QUrl domainScriptUrl() const;

    /// Request paths as the server records them.
    static QString authPath(const QString &endpoint);
    static QString clientPath(const QString &endpoint);
    static QString addressBookPath(const QString &endpoint);
    static QString domainScriptPath();

    /// A person of a service with several users. Once one is added, the password sign-in
    /// takes only a person's login (or its part before "@", in any letter case) with that
    /// person's password and refuses any other with 1102, as the service does; the token
    /// check, refresh, SIP credentials and log-off answer for the person whose token the
    /// request carries, and refuse an unknown token with 1114. A password change
    /// ("credentials/user") replaces the person's password; one shorter than eight characters is
    /// refused with 3108, the current one with 3133.
    void addPerson(const QString &login, const QString &password, const Account &account);
    /// Changes what the person's replies carry from the next request on; false when no person
    /// has that login.
    bool changePerson(const QString &login, const std::function<void(Account &)> &change);

    /// The happy answer on every route (done by the constructor; again after scripting).
    void installDefaults();
    void answer(const QString &path, const HttpServer::Response &response);
    void answer(const QString &path, const QList<HttpServer::Response> &responses);
    /// The route answers this result code in the envelope.
    void fail(const QString &path, int result, const QString &message = QString());
    /// The password sign-in asks for a second factor.
    void requireSecondFactor(bool withCodeLength = true);
    /// Single sign-on: "not signed on yet" (1128) this many times, then the tokens.
    void ssoTokensAfterPolls(int polls);
    /// The route answers this result code once, then its happy answer again.
    void failOnce(const QString &path, int result, const QString &message = QString());
    HttpServer::Response defaultAnswer(const QString &path) const;

    // Canned replies.
    static HttpServer::Response envelope(
        int result, const QJsonObject &members = QJsonObject(), const QString &message = QString());
    HttpServer::Response tokens() const;
    HttpServer::Response renewedTokens() const;
    static HttpServer::Response insufficientFunds(); // 1102 with the funds mark
    static HttpServer::Response rateLimited(int retryAfterSeconds);
    static HttpServer::Response status(int httpStatus, const QByteArray &body = QByteArray());
    static HttpServer::Response emptyBody();
    static HttpServer::Response notJson();
    static HttpServer::Response slow(const HttpServer::Response &response, int delayMs);

    /// The redirect the identity provider sends the browser to after the user signed in on
    /// the page the client opened (its challenge and state echoed back).
    static QUrl oidcRedirect(
        const QUrl &authorizationPage, const QString &code = QStringLiteral("oidc-code-1"));

    /// The parameters of a recorded request: its url-encoded form body, its query, or the
    /// string members of its JSON body.
    static QMap<QString, QString> parameters(const HttpServer::Request &request);

private:
    struct Person
    {
        QString login;
        QString password;
        Account account;
    };

    void setDefault(const QString &path, const HttpServer::Response &response);
    void installPeople();
    void installSingleSignOn();
    void installOneTimeCodes();
    const Person *personByLogin(const QString &login) const;
    const Person *personByToken(const QString &authToken) const;
    static HttpServer::Response signInOf(const Account &account);

    HttpServer &m_server;
    Account m_account;
    QHash<QString, HttpServer::Response> m_defaults;
    QList<Person> m_people;
    /// The people's sign-on sessions: the login signing on, and whether its page was opened.
    QHash<QString, std::pair<QString, bool>> m_ssoSessions;
    int m_ssoSessionCount = 0;
};

} // namespace kstest::fakes

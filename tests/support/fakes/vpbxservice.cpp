/*
 * Serves a phone-service API on a test HTTP server in two layers. The constructor puts canned
 * answers, built from one account, on the routes and remembers them, so that a test can override a
 * route and still return to its default. Adding a person then installs handlers that judge each
 * request against the list of people; sign-on sessions are shared between the handlers in the same
 * way. The handlers capture the service, so it must live as long as the server may call them. JSON
 * replies mostly go through envelope, where result 1000 stands for success.
 */
#include "support/fakes/vpbxservice.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QUrlQuery>

#include <algorithm>

namespace kstest::fakes {

namespace {

// Both prefixes start and end with a slash, because the path methods append the endpoint with
// nothing in between.
const QString ClientPrefix = QStringLiteral("/vpbx/v1/");
const QString AddressBookPrefix = QStringLiteral("/addressbook/");

// These are answered with an empty "data" array by default. A trailing slash belongs to the route:
// "orgs/add/" is registered as "/addressbook/orgs/add/", and dropping the slash would register a
// different path.
const QStringList AddressBookEndpoints { QStringLiteral("contacts/get"),
    QStringLiteral("contacts/query"), QStringLiteral("contacts/get-search-results"),
    QStringLiteral("contacts/add"), QStringLiteral("contacts/upd"), QStringLiteral("contacts/del"),
    QStringLiteral("orgs/query"), QStringLiteral("orgs/get-search-results"),
    QStringLiteral("orgs/suggest/"), QStringLiteral("orgs/add/"), QStringLiteral("orgs/upd/"),
    QStringLiteral("orgs/del/"), QStringLiteral("src/list") };

// Commands whose success carries no members besides the result. "conference/start" and
// "conference/callback" are left out because their answers also need cmd_id and conf_id.
const QStringList PlainCommands { QStringLiteral("callback"), QStringLiteral("call/hangup"),
    QStringLiteral("call/hold"), QStringLiteral("call/connect"), QStringLiteral("call/transfer"),
    QStringLiteral("recording/start"), QStringLiteral("conference/add") };

// The token pair shared by sign-in, single sign-on and refresh; callers choose whether the first
// or the renewed pair goes in.
QJsonObject TokenMembers(const QString &authToken, const QString &refreshToken)
{
    return { { QStringLiteral("auth_token"), authToken },
        { QStringLiteral("refresh_token"), refreshToken } };
}

} // namespace

VpbxService::VpbxService(HttpServer &server)
    : VpbxService(server, Account())
{
}

VpbxService::VpbxService(HttpServer &server, const Account &account)
    : m_server(server)
    , m_account(account)
{
    // Runs once the members are initialised, since the canned answers are built from m_account and
    // registered on m_server.
    installDefaults();
}

QUrl VpbxService::authApiUrl() const
{
    return m_server.url(QStringLiteral("/"));
}

QUrl VpbxService::clientApiUrl() const
{
    return m_server.url(ClientPrefix);
}

QUrl VpbxService::addressBookApiUrl() const
{
    return m_server.url(AddressBookPrefix);
}

// Only the host is replaced by "localhost"; the port and path stay those of the route that
// installDefaults registers for the script.
QUrl VpbxService::domainScriptUrl() const
{
    QUrl url = m_server.url(domainScriptPath());
    url.setHost(QStringLiteral("localhost"));
    return url;
}

QString VpbxService::authPath(const QString &endpoint)
{
    return QLatin1Char('/') + endpoint;
}

QString VpbxService::clientPath(const QString &endpoint)
{
    return ClientPrefix + endpoint;
}

QString VpbxService::addressBookPath(const QString &endpoint)
{
    return AddressBookPrefix + endpoint;
}

QString VpbxService::domainScriptPath()
{
    return QStringLiteral("/domain/gethash");
}

// Builds the address a browser would be sent to after authorization. The challenge and state are
// copied from the page's own query, so the client can match the redirect to the request it began:
// a page with state=s1 and code_challenge=x, and the code c1, give auth_code=c1, code_challenge=x
// and state=s1. An item the page lacks is still added, with an empty value.
QUrl VpbxService::oidcRedirect(const QUrl &authorizationPage, const QString &code)
{
    const QUrlQuery page(authorizationPage);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("auth_code"), code);
    query.addQueryItem(
        QStringLiteral("code_challenge"), page.queryItemValue(QStringLiteral("code_challenge")));
    query.addQueryItem(QStringLiteral("state"), page.queryItemValue(QStringLiteral("state")));
    QUrl redirect(QStringLiteral("ksolvek://oidc"));
    redirect.setQuery(query);
    return redirect;
}

// Differs from tokens() by the product_id member, which accompanies the token pair in password
// sign-ins. The cast stores the id as a JSON double, which is exact for whole numbers up to 2^53.
HttpServer::Response VpbxService::signInOf(const Account &account)
{
    QJsonObject signIn = TokenMembers(account.authToken, account.refreshToken);
    signIn.insert(QStringLiteral("product_id"), double(account.productId));
    return envelope(1000, signIn);
}

// Answers are built here as finished text, so the script and token addresses inside them are those
// the server reports at this moment, and later changes to m_account would not reach them.
void VpbxService::installDefaults()
{
    const Account &a = m_account;
    setDefault(authPath(QStringLiteral("auth/vpbx")), signInOf(a));
    setDefault(authPath(QStringLiteral("auth/vpbx-two-factor-code")), signInOf(a));
    setDefault(authPath(QStringLiteral("auth/code/vpbx/step1")), envelope(1000));
    setDefault(authPath(QStringLiteral("auth/code/vpbx/step2")), tokens());
    setDefault(authPath(QStringLiteral("auth/ticket/step1")),
        envelope(1000, { { QStringLiteral("ticket"), a.ticket } }));
    setDefault(authPath(QStringLiteral("auth/win/init")),
        envelope(1000,
            { { QStringLiteral("adScriptUrl"), domainScriptUrl().toString() },
                { QStringLiteral("nonce"), a.nonce } }));
    // The one default that is plain text: the body is the bare hash, without a result envelope.
    setDefault(domainScriptPath(),
        HttpServer::Response(200, a.domainHash.toUtf8()).header("Content-Type", "text/plain"));
    setDefault(authPath(QStringLiteral("auth/win/complete")), tokens());
    setDefault(authPath(QStringLiteral("refresh")), renewedTokens());
    setDefault(authPath(QStringLiteral("check")), envelope(1000, a.authParams));
    setDefault(authPath(QStringLiteral("logoff")), envelope(1000));
    setDefault(authPath(QStringLiteral("credentials/user")), envelope(1000));
    setDefault(authPath(QStringLiteral("credentials/sip")),
        envelope(1000, { { QStringLiteral("data"), QJsonArray::fromStringList(a.sipAccounts) } }));
    setDefault(authPath(QStringLiteral("sso/get-providers")),
        envelope(1000, { { QStringLiteral("providers"), a.ssoProviders } }));
    setDefault(authPath(QStringLiteral("sso/saml/get-auth-request")),
        envelope(1000,
            { { QStringLiteral("url"), a.ssoUrl },
                { QStringLiteral("sso_session_uid"), a.ssoSessionUid } }));
    setDefault(authPath(QStringLiteral("sso/saml/get-tokens")), tokens());
    // A discovery document is plain JSON too, with no result member, so it bypasses envelope. The
    // relative "sso/oidc/token" resolves against the root address to "/sso/oidc/token", the very
    // route given its tokens just below.
    const QJsonObject oidc { { QStringLiteral("authorization_endpoint"),
                                 a.oidcAuthorizationEndpoint },
        { QStringLiteral("token_endpoint"),
            authApiUrl().resolved(QUrl(QStringLiteral("sso/oidc/token"))).toString() },
        { QStringLiteral("code_challenge_methods_supported"),
            QJsonArray { QStringLiteral("S256") } } };
    setDefault(authPath(QStringLiteral("sso/oidc/.well-known/openid-configuration")),
        HttpServer::Response::json(QJsonDocument(oidc).toJson(QJsonDocument::Compact)));
    setDefault(authPath(QStringLiteral("sso/oidc/token")), tokens());

    setDefault(clientPath(QStringLiteral("api_key/generate")),
        envelope(1000, { { QStringLiteral("api_key"), a.apiKey } }));
    const QJsonObject conference { { QStringLiteral("cmd_id"), a.commandId },
        { QStringLiteral("conf_id"), a.conferenceId } };
    setDefault(clientPath(QStringLiteral("conference/start")), envelope(1000, conference));
    setDefault(clientPath(QStringLiteral("conference/callback")), envelope(1000, conference));
    for (const QString &command : PlainCommands)
        setDefault(clientPath(command), envelope(1000));

    for (const QString &endpoint : AddressBookEndpoints)
        setDefault(addressBookPath(endpoint),
            envelope(1000, { { QStringLiteral("data"), QJsonArray() } }));
    // Has no effect while the list of people is empty, as it is during construction, so the canned
    // answers stay in place.
    installPeople();
}

// Lookups by login return the first match, so a second person with the same login would be hidden
// behind the earlier one.
void VpbxService::addPerson(const QString &login, const QString &password, const Account &account)
{
    m_people.append({ login, password, account });
    installPeople();
}

// Matches the whole login, ignoring case; the part before the "@" is not enough here, unlike at
// sign-in. Returns false without calling change when nobody matches.
bool VpbxService::changePerson(const QString &login, const std::function<void(Account &)> &change)
{
    for (Person &person : m_people) {
        if (login.compare(person.login, Qt::CaseInsensitive) == 0) {
            change(person.account);
            // The change may have given the person a first two-factor code, one-time code or
            // product id, and the routes for these are installed only when someone has one.
            installPeople();
            return true;
        }
    }
    return false;
}

// Accepts the stored login in full or just its part before the "@", ignoring case: "ann" and
// "ANN@office" both find "ann@office", but "ann@home" does not. The pointer leads into m_people,
// so it must not be kept across a change to the list.
const VpbxService::Person *VpbxService::personByLogin(const QString &login) const
{
    for (const Person &person : m_people) {
        if (login.compare(person.login, Qt::CaseInsensitive) == 0 ||
            login.compare(person.login.section(QLatin1Char('@'), 0, 0), Qt::CaseInsensitive) == 0)
            return &person;
    }
    return nullptr;
}

// Both the first and the renewed token identify a person, so the first one keeps working after a
// refresh. The empty check stops a request without a token from matching an account whose token is
// blank.
const VpbxService::Person *VpbxService::personByToken(const QString &authToken) const
{
    for (const Person &person : m_people) {
        if (!authToken.isEmpty() &&
            (authToken == person.account.authToken || authToken == person.account.renewedAuthToken))
            return &person;
    }
    return nullptr;
}

// Replaces canned answers with handlers that look people up at request time. A changed password or
// token therefore takes effect on the next request, while the optional routes depend on a check
// made here and need another call when a person gains such a feature. Nothing here takes a handler
// away again.
void VpbxService::installPeople()
{
    if (m_people.isEmpty())
        return;
    const auto wrongPassword = [] {
        return envelope(1102, QJsonObject(), QStringLiteral("Incorrect username or password"));
    };
    const auto unknownToken = [] {
        return envelope(1114, QJsonObject(), QStringLiteral("Token expired"));
    };
    m_server.setHandler(authPath(QStringLiteral("auth/vpbx")),
        [this, wrongPassword](const HttpServer::Request &request) {
            const QMap<QString, QString> values = parameters(request);
            const Person *person = personByLogin(values.value(QStringLiteral("username")));
            if (!person || values.value(QStringLiteral("password")) != person->password)
                return wrongPassword();
            // An account without a two-factor code is signed in at once. Otherwise no auth token
            // is given yet: result 1120 carries the second-factor token that the next request has
            // to bring back with the code. The length follows the code itself, so "482913"
            // announces 6.
            const Account &a = person->account;
            if (a.twoFactorCode.isEmpty())
                return signInOf(a);
            return envelope(1120,
                { { QStringLiteral("token"), a.twoFactorToken },
                    { QStringLiteral("sms"), QJsonArray::fromStringList(a.twoFactorSms) },
                    { QStringLiteral("email"), QJsonArray::fromStringList(a.twoFactorEmail) },
                    { QStringLiteral("timegate"), 60 },
                    { QStringLiteral("code_length"), int(a.twoFactorCode.size()) } });
        });
    // The code of the person whose second-factor token the request carries (only once a
    // person has a second factor: until then the route keeps its canned answer).
    const bool secondFactor = std::any_of(m_people.cbegin(), m_people.cend(),
        [](const Person &person) { return !person.account.twoFactorCode.isEmpty(); });
    if (std::any_of(m_people.cbegin(), m_people.cend(),
            [](const Person &person) { return !person.account.ssoProductUuid.isEmpty(); }))
        installSingleSignOn();
    if (std::any_of(m_people.cbegin(), m_people.cend(),
            [](const Person &person) { return !person.account.oneTimeCode.isEmpty(); }))
        installOneTimeCodes();
    if (secondFactor)
        m_server.setHandler(authPath(QStringLiteral("auth/vpbx-two-factor-code")),
            [this](const HttpServer::Request &request) {
                const QMap<QString, QString> values = parameters(request);
                const QString token = values.value(QStringLiteral("token"));
                for (const Person &person : qAsConst(m_people)) {
                    const Account &a = person.account;
                    // People without a code are skipped first, so that a blank token cannot select
                    // them.
                    if (a.twoFactorCode.isEmpty() || token != a.twoFactorToken)
                        continue;
                    if (values.value(QStringLiteral("code")) == a.twoFactorCode)
                        return signInOf(a);
                    // The token has picked its person, so a wrong code ends the search and falls
                    // through to the same 1102 answer as an unknown token.
                    break;
                }
                return envelope(1102, QJsonObject(),
                    QStringLiteral("Incorrect username, password or accept code"));
            });
    // Wraps an answer that needs only the account in the token check. The returned handler owns
    // copies of its captures, as it runs long after this method has ended, and it finds the person
    // afresh for each request.
    const auto byToken = [this, unknownToken](
                             std::function<HttpServer::Response(const Account &)> answer) {
        return [this, unknownToken, answer](const HttpServer::Request &request) {
            const Person *person =
                personByToken(parameters(request).value(QStringLiteral("auth_token")));
            return person ? answer(person->account) : unknownToken();
        };
    };
    m_server.setHandler(authPath(QStringLiteral("check")),
        byToken([](const Account &a) { return envelope(1000, a.authParams); }));
    m_server.setHandler(authPath(QStringLiteral("logoff")),
        byToken([](const Account &) { return envelope(1000); }));
    // A new password of eight characters or more, other than the current one, replaces it.
    m_server.setHandler(authPath(QStringLiteral("credentials/user")),
        [this, unknownToken](const HttpServer::Request &request) {
            const QMap<QString, QString> values = parameters(request);
            const Person *found = personByToken(values.value(QStringLiteral("auth_token")));
            if (!found)
                return unknownToken();
            // The checks run in order: seven characters give 3108 even if they equal the current
            // password, and eight or more that equal it give 3133.
            const QString password = values.value(QStringLiteral("password"));
            if (password.size() < 8)
                return envelope(3108, QJsonObject(), QStringLiteral("Password is too short"));
            if (password == found->password)
                return envelope(
                    3133, QJsonObject(), QStringLiteral("Password matches a previous one"));
            // personByToken returns a pointer to const, so its distance from the start of the list
            // is used as an index to reach the writable entry. The new password counts from the
            // next sign-in on; the tokens stay as they were.
            m_people[int(found - m_people.constData())].password = password;
            return envelope(1000);
        });
    m_server.setHandler(authPath(QStringLiteral("credentials/sip")), byToken([](const Account &a) {
        return envelope(
            1000, { { QStringLiteral("data"), QJsonArray::fromStringList(a.sipAccounts) } });
    }));
    m_server.setHandler(
        authPath(QStringLiteral("refresh")), [this, unknownToken](const HttpServer::Request &r) {
            const QString token = parameters(r).value(QStringLiteral("refresh_token"));
            for (const Person &person : qAsConst(m_people)) {
                const Account &a = person.account;
                // The renewed refresh token is accepted as well as the first, so a client can
                // refresh repeatedly; each time it receives the same renewed pair.
                if (!token.isEmpty() && (token == a.refreshToken || token == a.renewedRefreshToken))
                    return envelope(1000, TokenMembers(a.renewedAuthToken, a.renewedRefreshToken));
            }
            return unknownToken();
        });
}

// Replaces both steps of the sign-in by code. Step 1 only confirms that the user exists and has a
// code, and nothing is remembered between the steps, so step 2 checks the user again and works
// even without step 1.
void VpbxService::installOneTimeCodes()
{
    // Someone without a one-time code is treated as not found, which also keeps an empty submitted
    // code from matching an empty stored one.
    const auto withCode = [this](const QString &login) -> const Person * {
        const Person *person = personByLogin(login);
        return person && !person->account.oneTimeCode.isEmpty() ? person : nullptr;
    };
    m_server.setHandler(authPath(QStringLiteral("auth/code/vpbx/step1")),
        [withCode](const HttpServer::Request &request) {
            return withCode(parameters(request).value(QStringLiteral("user")))
                ? envelope(1000)
                : envelope(1108, QJsonObject(), QStringLiteral("Phone number or e-mail not found"));
        });
    m_server.setHandler(authPath(QStringLiteral("auth/code/vpbx/step2")),
        [withCode](const HttpServer::Request &request) {
            const QMap<QString, QString> values = parameters(request);
            const Person *person = withCode(values.value(QStringLiteral("user")));
            if (!person || values.value(QStringLiteral("code")) != person->account.oneTimeCode)
                return envelope(1102, QJsonObject(),
                    QStringLiteral("Incorrect username, password or accept code"));
            return signInOf(person->account);
        });
}

// Plays both the API and the identity provider. A session is created unsigned by get-auth-request,
// marked as signed when its page is opened, and used up by get-tokens; polling before the page is
// opened gives 1128 and leaves the session in place.
void VpbxService::installSingleSignOn()
{
    // Returns the first person with this product id, so when several share one, the session is
    // opened for the one added first.
    const auto company = [this](const QString &product) -> const Person * {
        for (const Person &person : qAsConst(m_people)) {
            if (!product.isEmpty() && person.account.ssoProductUuid == product)
                return &person;
        }
        return nullptr;
    };
    const auto unknownProduct = [] {
        return envelope(1111, QJsonObject(), QStringLiteral("Unknown product"));
    };
    m_server.setHandler(authPath(QStringLiteral("sso/get-providers")),
        [company, unknownProduct](const HttpServer::Request &request) {
            const Person *person =
                company(parameters(request).value(QStringLiteral("product_uuid")));
            return person
                ? envelope(1000, { { QStringLiteral("providers"), person->account.ssoProviders } })
                : unknownProduct();
        });
    m_server.setHandler(authPath(QStringLiteral("sso/saml/get-auth-request")),
        [this, company, unknownProduct](const HttpServer::Request &request) {
            const QMap<QString, QString> values = parameters(request);
            const Person *person = company(values.value(QStringLiteral("product_uuid")));
            if (!person)
                return unknownProduct();
            const QString provider = values.value(QStringLiteral("provider_id"));
            // Provider ids are held as JSON numbers but arrive as text, so they are compared in
            // decimal form: 7 matches "7" but not "07". An entry whose id is missing or not a
            // number counts as 0.
            const QJsonArray &providers = person->account.ssoProviders;
            if (std::none_of(providers.begin(), providers.end(), [&provider](const QJsonValue &p) {
                    return QString::number(p[QStringLiteral("provider_id")].toInt()) == provider;
                }))
                return envelope(1101, QJsonObject(), QStringLiteral("Unknown provider"));
            // The counter rises before use, so each session gets a name of its own even after
            // earlier ones were removed. The login is stored instead of a pointer, which a change
            // to the list could invalidate.
            const QString session = QStringLiteral("sso-session-%1").arg(++m_ssoSessionCount);
            m_ssoSessions.insert(session, { person->login, false });
            QUrl page = m_server.url(QStringLiteral("/sso/idp/") + provider);
            page.setQuery(QStringLiteral("session=") + session);
            return envelope(1000,
                { { QStringLiteral("url"), page.toString() },
                    { QStringLiteral("sso_session_uid"), session } });
        });
    m_server.setHandler(authPath(QStringLiteral("sso/saml/get-tokens")),
        [this](const HttpServer::Request &request) {
            const QString session = parameters(request).value(QStringLiteral("sso_session_uid"));
            const auto found = m_ssoSessions.constFind(session);
            if (found == m_ssoSessions.cend())
                return envelope(1102, QJsonObject(), QStringLiteral("Unknown sign-on session"));
            if (!found->second)
                return envelope(1128, QJsonObject(), QStringLiteral("No tokens yet"));
            // The login is read before the removal because found points into the map and is
            // invalid afterwards. Removing the session makes the tokens a one-time answer: a
            // second request for them gets 1102.
            const Person *person = personByLogin(found->first);
            m_ssoSessions.remove(session);
            if (!person)
                return envelope(1102, QJsonObject(), QStringLiteral("Unknown sign-on session"));
            return envelope(
                1000, TokenMembers(person->account.authToken, person->account.refreshToken));
        });
    // The provider's page, as the person's browser opens it: the person signs on there.
    m_server.setPrefixHandler(
        QStringLiteral("/sso/idp/"), [this](const HttpServer::Request &request) {
            // The session alone decides who signs on; the provider part of the path is not
            // compared. Opening the page again before the tokens are fetched changes nothing.
            const QString session =
                QUrlQuery(request.query()).queryItemValue(QStringLiteral("session"));
            const auto found = m_ssoSessions.find(session);
            if (request.method != "GET" || found == m_ssoSessions.end())
                return HttpServer::Response(404, "no such sign-on");
            found->second = true;
            return HttpServer::Response(200, "<html><body>Signed on</body></html>")
                .header("Content-Type", "text/html; charset=utf-8");
        });
}

// Overrides a route without touching m_defaults, so defaultAnswer still returns what was installed
// at construction.
void VpbxService::answer(const QString &path, const HttpServer::Response &response)
{
    m_server.setResponse(path, response);
}

void VpbxService::setDefault(const QString &path, const HttpServer::Response &response)
{
    m_defaults.insert(path, response);
    answer(path, response);
}

void VpbxService::answer(const QString &path, const QList<HttpServer::Response> &responses)
{
    m_server.setResponses(path, responses);
}

void VpbxService::fail(const QString &path, int result, const QString &message)
{
    answer(path, envelope(result, QJsonObject(), message));
}

// Makes the password route ask for a code whatever the credentials are. Without code_length a
// client has to cope with an unknown length; with it, the length is always 4, not taken from the
// account.
void VpbxService::requireSecondFactor(bool withCodeLength)
{
    QJsonObject members { { QStringLiteral("token"), m_account.twoFactorToken },
        { QStringLiteral("sms"), QJsonArray::fromStringList(m_account.twoFactorSms) },
        { QStringLiteral("email"), QJsonArray::fromStringList(m_account.twoFactorEmail) },
        { QStringLiteral("timegate"), 60 } };
    if (withCodeLength)
        members.insert(QStringLiteral("code_length"), 4);
    answer(authPath(QStringLiteral("auth/vpbx")), envelope(1120, members));
}

// With polls at 2 the list holds two 1128 replies and then the tokens; with 0 it holds the tokens
// alone.
void VpbxService::ssoTokensAfterPolls(int polls)
{
    QList<HttpServer::Response> replies;
    for (int i = 0; i < polls; ++i)
        replies.append(envelope(1128, QJsonObject(), QStringLiteral("No tokens yet")));
    replies.append(tokens());
    answer(authPath(QStringLiteral("sso/saml/get-tokens")), replies);
}

// Lists the failure first and the remembered default after it. That default is the canned answer,
// not the result of a person's handler, which m_defaults does not record.
void VpbxService::failOnce(const QString &path, int result, const QString &message)
{
    answer(path, { envelope(result, QJsonObject(), message), defaultAnswer(path) });
}

// A path that never had a default yields a 404, so failOnce on such a path lists the failure
// followed by "not found".
HttpServer::Response VpbxService::defaultAnswer(const QString &path) const
{
    return m_defaults.value(path, HttpServer::Response(404, "not found"));
}

// The result is inserted after the members, so it replaces any member of that name. An empty
// message is left out altogether instead of being sent as an empty string.
HttpServer::Response VpbxService::envelope(
    int result, const QJsonObject &members, const QString &message)
{
    QJsonObject body = members;
    body.insert(QStringLiteral("result"), result);
    if (!message.isEmpty())
        body.insert(QStringLiteral("message"), message);
    return HttpServer::Response::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpServer::Response VpbxService::tokens() const
{
    return envelope(1000, TokenMembers(m_account.authToken, m_account.refreshToken));
}

HttpServer::Response VpbxService::renewedTokens() const
{
    return envelope(1000, TokenMembers(m_account.renewedAuthToken, m_account.renewedRefreshToken));
}

// Shares result 1102 with a wrong password, so the result alone does not tell a client which of
// the two happened; checkParams and the message do.
HttpServer::Response VpbxService::insufficientFunds()
{
    return envelope(1102,
        { { QStringLiteral("checkParams"),
            QJsonObject { { QStringLiteral("InsufficientFunds"), false } } } },
        QStringLiteral("Not enough money"));
}

// The refusal is made at the HTTP level, with a plain body and no result member, so a client has
// to act on the status and the header.
HttpServer::Response VpbxService::rateLimited(int retryAfterSeconds)
{
    return HttpServer::Response(429, "slow down")
        .header("Retry-After", QByteArray::number(retryAfterSeconds));
}

HttpServer::Response VpbxService::status(int httpStatus, const QByteArray &body)
{
    return HttpServer::Response(httpStatus, body);
}

// Announces JSON but sends no body, which exercises a client that parses on the strength of the
// content type.
HttpServer::Response VpbxService::emptyBody()
{
    return HttpServer::Response(200).header("Content-Type", "application/json");
}

// Status 200 with HTML: success by status alone, yet the body does not parse as JSON.
HttpServer::Response VpbxService::notJson()
{
    return HttpServer::Response(200, "<html>maintenance</html>")
        .header("Content-Type", "text/html");
}

// Works on a copy, because the response passed in is const and may be used again without the
// delay.
HttpServer::Response VpbxService::slow(const HttpServer::Response &response, int delayMs)
{
    HttpServer::Response delayed = response;
    return delayed.delayed(delayMs);
}

// Reads a JSON object if the body is one, otherwise form fields from the query of a GET or from
// the body of other methods. JSON values that are not strings become empty strings, and when a
// form repeats a name the last value wins.
QMap<QString, QString> VpbxService::parameters(const HttpServer::Request &request)
{
    QMap<QString, QString> values;
    const QJsonDocument json = QJsonDocument::fromJson(request.body);
    if (json.isObject()) {
        const QJsonObject object = json.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            values.insert(it.key(), it.value().toString());
        return values;
    }
    const QByteArray form = request.method == "GET" ? request.query().toUtf8() : request.body;
    QString text = QString::fromUtf8(form);
    // QUrlQuery does not turn "+" into a space, so this is done first, while a real plus is still
    // encoded: "a+b%2Bc" becomes "a b%2Bc" and then decodes to "a b+c". After decoding, the two
    // could no longer be told apart.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QUrlQuery query(text);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        values.insert(item.first, item.second);
    return values;
}

} // namespace kstest::fakes

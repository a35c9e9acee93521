/*
 * Converts the sign-on records between JSON and C++: the endpoints and supported options of the
 * authorization service, the token response and the list of SIP entries. The first two map key by
 * key through the json rules. The SIP list is the special case, as its pairs travel as single
 * strings joined by a colon, which read() splits and toJson() joins again.
 */
#include "webapi/apiserializers/signonserializers.h"

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

AuthConfiguration AuthConfigurationSerializer::read()
{
    AuthConfiguration configuration;
    configuration.authorizationEndpoint =
        json::string(m_object, QStringLiteral("authorization_endpoint"));
    configuration.tokenEndpoint = json::string(m_object, QStringLiteral("token_endpoint"));
    // This and the two lists below are empty when the key is missing, so an absent list cannot be
    // told from an empty one.
    configuration.codeChallengeMethodsSupported =
        json::stringList(m_object, QStringLiteral("code_challenge_methods_supported"));
    configuration.responseTypesSupported =
        json::stringList(m_object, QStringLiteral("response_types_supported"));
    configuration.scopesSupported = json::stringList(m_object, QStringLiteral("scopes_supported"));
    return configuration;
}

QJsonObject AuthConfigurationSerializer::toJson(const AuthConfiguration &configuration)
{
    return {
        { QLatin1String("authorization_endpoint"), configuration.authorizationEndpoint },
        { QLatin1String("token_endpoint"), configuration.tokenEndpoint },
        { QLatin1String("code_challenge_methods_supported"),
            json::stringArray(configuration.codeChallengeMethodsSupported) },
        { QLatin1String("response_types_supported"),
            json::stringArray(configuration.responseTypesSupported) },
        { QLatin1String("scopes_supported"), json::stringArray(configuration.scopesSupported) },
    };
}

AuthTokenResponse AuthTokenResponseSerializer::read()
{
    AuthTokenResponse response;
    // A missing "result" reads as 0, the same as a 0 that was sent.
    response.result = json::integer(m_object, QStringLiteral("result"));
    response.authToken = json::string(m_object, QStringLiteral("auth_token"));
    response.refreshToken = json::string(m_object, QStringLiteral("refresh_token"));
    return response;
}

QJsonObject AuthTokenResponseSerializer::toJson(const AuthTokenResponse &response)
{
    return { { QLatin1String("result"), response.result },
        { QLatin1String("auth_token"), response.authToken },
        { QLatin1String("refresh_token"), response.refreshToken } };
}

AuthSipList AuthSipListSerializer::read()
{
    AuthSipList list;
    list.result = json::integer(m_object, QStringLiteral("result"));
    for (const QString &entry : json::stringList(m_object, QStringLiteral("data"))) {
        // Splits at the first colon only, so the second part may contain more of them: "100:a:b"
        // gives "100" and "a:b".
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // An entry without a colon is dropped, so the list may be shorter than the array. A colon
        // at position 0 is accepted and gives an empty first part.
        if (colon >= 0)
            list.sipList.append({ entry.left(colon), entry.mid(colon + 1) });
    }
    return list;
}

QJsonObject AuthSipListSerializer::toJson(const AuthSipList &list)
{
    QJsonArray data;
    // The pair reads back unchanged as long as the first part holds no colon: "a:b" with "c" would
    // be written as "a:b:c" and return as "a" and "b:c".
    for (const auto &entry : list.sipList)
        data.append(entry.first + QLatin1Char(':') + entry.second);
    return { { QLatin1String("result"), list.result }, { QLatin1String("data"), data } };
}

} // namespace ChatApi

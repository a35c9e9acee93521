#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include <tuple>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// What the client uses of the identity provider's discovery document.
struct KSWEBAPI_EXPORT AuthConfiguration
{
    QString authorizationEndpoint;
    QString tokenEndpoint;
    QStringList codeChallengeMethodsSupported;
    QStringList responseTypesSupported;
    QStringList scopesSupported;

    bool operator==(const AuthConfiguration &o) const
    {
        return std::tie(authorizationEndpoint, tokenEndpoint, codeChallengeMethodsSupported,
                   responseTypesSupported, scopesSupported) ==
            std::tie(o.authorizationEndpoint, o.tokenEndpoint, o.codeChallengeMethodsSupported,
                o.responseTypesSupported, o.scopesSupported);
    }
    bool operator!=(const AuthConfiguration &o) const { return !(*this == o); }
};

/// The service's tokens for an authorisation code.
struct KSWEBAPI_EXPORT AuthTokenResponse
{
    int result = 0;
    QString authToken;
    QString refreshToken;

    bool operator==(const AuthTokenResponse &o) const
    {
        return std::tie(result, authToken, refreshToken) ==
            std::tie(o.result, o.authToken, o.refreshToken);
    }
    bool operator!=(const AuthTokenResponse &o) const { return !(*this == o); }
};

/// The SIP accounts a token grants, each split at its first colon.
struct KSWEBAPI_EXPORT AuthSipList
{
    int result = 0;
    QList<QPair<QString, QString>> sipList;

    bool operator==(const AuthSipList &o) const
    {
        return result == o.result && sipList == o.sipList;
    }
    bool operator!=(const AuthSipList &o) const { return !(*this == o); }
};

} // namespace ChatApi

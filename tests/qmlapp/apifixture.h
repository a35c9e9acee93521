#pragma once

#include <QtNetwork/QNetworkAccessManager>

#include "webapi/apiclient/apienvironment.h"

namespace apitest {

/// A signed-in session whose web API is the test's server.
class Environment : public ChatApi::ApiEnvironment
{
public:
    explicit Environment(const QString &url)
        : m_url(url)
    {
    }
    QString chatAccount() const override { return QStringLiteral("alice"); }
    QString chatHash() const override { return QStringLiteral("hash"); }
    QString chatApiUrl() const override { return m_url; }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return QStringLiteral("client/1.0"); }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return &m_network; }

private:
    QString m_url;
    mutable QNetworkAccessManager m_network;
};

} // namespace apitest

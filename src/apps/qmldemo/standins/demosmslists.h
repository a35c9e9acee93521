#pragma once

#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/qqmlregistration.h>

#include "webapi/apiclient/apienvironment.h"

namespace demo {

/// Answers the SMS mailing lists' web API from fixed lists, without a network: three lists,
/// the first with two finished messages whose recipients got one delivered and one lost.
class DemoSmsNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(
        Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

/// A signed-in session whose web API is `DemoSmsNetwork`, for the SMS pages' own client.
class DemoSmsEnvironment : public ChatApi::ApiEnvironment
{
    Q_OBJECT

public:
    using ChatApi::ApiEnvironment::ApiEnvironment;

    QString chatAccount() const override { return QStringLiteral("alice"); }
    QString chatHash() const override { return QStringLiteral("demo"); }
    QString chatApiUrl() const override { return QStringLiteral("http://sms.demo.invalid"); }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return QStringLiteral("demo/1.0"); }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return &m_network; }

private:
    mutable DemoSmsNetwork m_network;
};

} // namespace demo

#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtNetwork/QNetworkAccessManager>

#include <functional>

#include "webapi/apiclient/apienvironment.h"

namespace demo {

/// What a stand-in web API answers: the "data" of the reply to a request of `path` with
/// `body`.
using CannedAnswer = std::function<QJsonValue(const QString &path, const QJsonObject &body)>;

/// Answers every web API request from `answer`, without a network; each reply finishes at the
/// next turn of the event loop, as a network's would.
class CannedApiNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit CannedApiNetwork(CannedAnswer answer, QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(
        Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    CannedAnswer m_answer;
};

/// alice's signed-in session whose web API is a `CannedApiNetwork`, for a page's own client.
class CannedApiEnvironment : public ChatApi::ApiEnvironment
{
    Q_OBJECT

public:
    CannedApiEnvironment(const QString &url, CannedAnswer answer, QObject *parent = nullptr);

    QString chatAccount() const override { return QStringLiteral("alice"); }
    QString chatHash() const override { return QStringLiteral("demo"); }
    QString chatApiUrl() const override { return m_url; }
    QString authApiUrl() const override { return {}; }
    QString userAgent() const override { return QStringLiteral("demo/1.0"); }
    QString productId() const override { return {}; }
    QNetworkAccessManager *networkAccessManager() const override { return &m_network; }

private:
    QString m_url;
    mutable CannedApiNetwork m_network;
};

} // namespace demo

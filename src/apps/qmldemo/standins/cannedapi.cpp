/*
 * Serves web API requests from memory. createRequest parses the outgoing body as JSON, passes it
 * with the URL path to the answer callback, wraps the result in a success envelope and returns a
 * reply that already holds its bytes. The reply's signals follow later, from the event loop. The
 * environment owns one such network manager and hands out its address.
 */
#include "standins/cannedapi.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>

namespace demo {

namespace {

/// A finished reply with a fixed JSON body.
class CannedReply : public QNetworkReply
{
public:
    CannedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation,
        const QByteArray &body, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        m_body.setData(body);
        m_body.open(QIODevice::ReadOnly);
        // Opening m_body is not enough: QIODevice refuses reads on a reply that is not open
        // itself.
        open(QIODevice::ReadOnly);
        setFinished(true);
        // The caller can connect to the reply only after createRequest returns, so signals emitted
        // here directly would be lost. With `this` as the context, deleting the reply first
        // cancels the timer.
        QTimer::singleShot(0, this, [this] {
            emit metaDataChanged();
            emit readyRead();
            emit finished();
        });
    }

    void abort() override { }
    qint64 bytesAvailable() const override
    {
        // The base part counts bytes QIODevice has already pulled out of m_body into its own
        // buffer.
        return m_body.bytesAvailable() + QNetworkReply::bytesAvailable();
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override { return m_body.read(data, maxSize); }

private:
    QBuffer m_body;
};

} // namespace

CannedApiNetwork::CannedApiNetwork(CannedAnswer answer, QObject *parent)
    : QNetworkAccessManager(parent)
    , m_answer(std::move(answer))
{
}

QNetworkReply *CannedApiNetwork::createRequest(
    Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    // A body that is not a JSON object, an array for example, reaches the callback as an empty
    // object.
    const QJsonObject body =
        outgoingData ? QJsonDocument::fromJson(outgoingData->readAll()).object() : QJsonObject();
    const QJsonObject reply { { "status", "ok" }, { "statusCode", 200 },
        { "data", m_answer(request.url().path(), body) } };
    return new CannedReply(request, op, QJsonDocument(reply).toJson(QJsonDocument::Compact), this);
}

CannedApiEnvironment::CannedApiEnvironment(const QString &url, CannedAnswer answer, QObject *parent)
    : m_url(url)
    , m_network(std::move(answer))
{
    setParent(parent);
}

} // namespace demo

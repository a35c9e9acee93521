#include "ksdiagnost/report/sender.h"

#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkAccessManager>

#include "common/http/ihttprequest.h"
#include "common/http/ihttprequestdata.h"
#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksdiagnost.sender");

namespace ks::diagnost {

namespace {

const QString kScript = QStringLiteral("upload_bugreps.php");
const QString kFileField = QStringLiteral("userfile");

QString QueryItem(const QString &key, const QString &value)
{
    return key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

Sender::Sender(QNetworkAccessManager *manager, QObject *parent)
    : ISender(parent)
    , m_manager(manager)
{
}

Sender::~Sender() = default;

void Sender::SetFile(const QString &path, const QString &name)
{
    m_filePath = path;
    m_fileName = name;
}

QUrl Sender::TargetUrl(const QUrl &base, const QMap<QString, QString> &userInfo)
{
    // The base's own query and fragment would swallow the script's name; the query is
    // replaced anyway.
    QString text = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    QUrl url(text + kScript, QUrl::TolerantMode);
    QStringList items = { QueryItem(QStringLiteral("platform"), QStringLiteral("0")),
        QueryItem(QStringLiteral("projectId"), QStringLiteral("kavro")) };
    const QList<QPair<QString, QString>> optional = {
        { QStringLiteral("email"), QStringLiteral("email") },
        { QStringLiteral("logRequestId"), QStringLiteral("log_request_id") },
        { QStringLiteral("deviceId"), QStringLiteral("device_id") },
    };
    for (const auto &item : optional) {
        const QString value = userInfo.value(item.second);
        if (!value.isEmpty())
            items.append(QueryItem(item.first, value));
    }
    const bool callProblem = userInfo.value(QStringLiteral("is_call_problem")).toInt() != 0;
    items.append(QueryItem(QStringLiteral("isCallProblem"),
        callProblem ? QStringLiteral("true") : QStringLiteral("false")));
    url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

bool Sender::Send()
{
    if (m_request) {
        LOG_ERROR() << "Send already started!";
        return false;
    }
    if (!QFileInfo(m_filePath).isFile()) {
        LOG_ERROR() << "File '" << m_filePath << "' does not exists!";
        return false;
    }
    if (m_userInfo.isEmpty()) {
        LOG_ERROR() << "User info is empty!";
        return false;
    }
    if (!m_url.isValid()) {
        LOG_ERROR() << "Url is invalid: " << m_url.toString();
        return false;
    }
    common::http::IHttpRequest *request = common::http::CreateHttpRequest(m_manager, this);
    if (!request) {
        LOG_CRIT() << "Failed to create HTTP-request!";
        return false;
    }
    m_request = request;
    connect(request, &common::http::IHttpRequest::requestError, this, &Sender::OnRequestError);
    connect(
        request, &common::http::IHttpRequest::requestFinished, this, &Sender::OnRequestFinished);
    connect(
        request, &common::http::IHttpRequest::downloadProgress, this, &ISender::downloadProgress);
    connect(request, &common::http::IHttpRequest::uploadProgress, this, &ISender::uploadProgress);

    request->SetUrl(TargetUrl(m_url, m_userInfo));
    request->SetTimeout(m_timeout);
    auto body = common::http::IHttpRequestMultiPartData::CreateMultiPartFormData();
    body->AddPart(
        common::http::IHttpRequestPartData::CreateFilePartFormData(kFileField, m_filePath));
    request->SetData(body);
    request->SetRawHeader(QStringLiteral("X-Api-Version"), QStringLiteral("2"));
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
        request->SetRawHeader(it.key(), it.value());
    // The report carries the user's authorisation: it goes only to a server whose
    // certificate checks out.
    request->SetIgnoreSSLErrors(false);
    if (!request->Post()) {
        LOG_CRIT() << "Failed to send HTTP-request!";
        m_request = nullptr;
        request->deleteLater();
        return false;
    }
    return true;
}

bool Sender::Abort()
{
    if (!m_request)
        return false;
    m_request->Abort();
    return true;
}

void Sender::OnRequestFinished(const QString &result)
{
    emit finished(result);
}

void Sender::OnRequestError(int error, const QString &errorDesc)
{
    // Released after this handler: the request is still emitting.
    if (m_request) {
        m_request->deleteLater();
        m_request = nullptr;
    }
    emit failed(error, errorDesc);
}

} // namespace ks::diagnost

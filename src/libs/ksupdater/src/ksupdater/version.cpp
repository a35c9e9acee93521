#include "ksupdater/version.h"

#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtCore/QUuid>
#include <QtXml/QDomDocument>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"
#include "common/version/version.h"

KS_LOG_CATEGORY("updater.version")

namespace updater {

namespace {

constexpr int kTries = 3;
constexpr int kRequestTimeoutSeconds = 30;
constexpr int kRetryIntervalMs = 5000;
const QString kVersionFile = QStringLiteral("version.xml");
const QString kRootElement = QStringLiteral("version");
const QString kIdItem = QStringLiteral("id");

} // namespace

Version::Version(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryIntervalMs);
    connect(m_retryTimer, &QTimer::timeout, this, &Version::SendRequest);

    m_request = common::http::CreateHttpRequest(manager, this);
    if (!m_request) {
        LOG_CRIT() << "Failed to create request!";
        return;
    }
    m_request->SetTimeout(kRequestTimeoutSeconds);
    // The version decides which index is fetched: only an authenticated server may name it.
    m_request->SetIgnoreSSLErrors(false);
    connect(m_request, &common::http::IHttpRequest::requestError, this,
        [this](int code, const QString &text) { OnRequestError(code, text); });
    connect(
        m_request, &common::http::IHttpRequest::requestFinished, this, &Version::OnRequestFinished);
}

Version::~Version()
{
    LOG_DEBUG() << "destroyed.";
    delete m_request;
}

bool Version::ParseReply(const QString &reply, QString *version)
{
    QDomDocument document;
    if (!document.setContent(reply)) {
        LOG_ERROR() << "Failed to set XML content!";
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != kRootElement) {
        LOG_ERROR() << "Can't find root XML element!";
        return false;
    }
    // Blanks and line breaks around the number are layout, not part of the version.
    *version = root.text().trimmed();
    return true;
}

void Version::SetRetryInterval(int milliseconds)
{
    m_retryTimer->setInterval(milliseconds);
}

bool Version::Get()
{
    m_triesLeft = kTries;
    m_retryTimer->stop();
    if (m_request) {
        QUrl url = m_request->GetUrl();
        if (url.hasQuery()) {
            url.setQuery(QString());
            m_request->SetUrl(url);
        }
    }
    return SendRequest();
}

void Version::Abort()
{
    m_retryTimer->stop();
    if (m_request)
        m_request->Abort();
}

QString Version::URL() const
{
    return m_request ? m_request->GetUrl().toString() : QString();
}

void Version::SetURL(const QString &base)
{
    if (!m_request) {
        LOG_CRIT() << "Failed to set URL!";
        return;
    }
    m_request->SetUrl(QUrl(base + QLatin1Char('/') + kVersionFile, QUrl::TolerantMode));
}

QString Version::PackageName() const
{
    return m_packageName;
}

void Version::SetPackageName(const QString &name)
{
    m_packageName = name;
}

QString Version::VersionString() const
{
    return m_received;
}

void Version::SetCurrentVersion(const QString &version)
{
    m_current = version;
}

bool Version::SendRequest()
{
    LOG_DEBUG() << "Sending version request...";
    if (!m_request) {
        const QString text = QStringLiteral("Request is not created!");
        LOG_CRIT() << text;
        emit failed(RequestNotCreated, text);
        return false;
    }
    if (m_request->isRunning()) {
        LOG_CRIT() << "Request already running!";
        return false;
    }
    if (!m_request->Get()) {
        const QString text = QStringLiteral("Failed to send request!");
        LOG_CRIT() << text;
        emit failed(SendFailed, text);
        return false;
    }
    --m_triesLeft;
    return true;
}

bool Version::Retry()
{
    if (m_triesLeft < 1) {
        LOG_ERROR() << "Can't retry request - no more tries!";
        return false;
    }
    LOG_DEBUG() << "Retrying request by timer...";
    m_retryTimer->start();
    return true;
}

void Version::OnRequestError(int code, const QString &text)
{
    LOG_ERROR() << "Request failed with error '" << code << "'.";
    if (!Retry())
        emit failed(code, text);
}

void Version::OnRequestFinished(const QString &reply)
{
    LOG_DEBUG() << "Request finished!";
    QString received;
    if (!ParseReply(reply, &received)) {
        const QString text = QStringLiteral("Failed to parse reply!");
        LOG_CRIT() << text;
        if (!Retry())
            emit failed(ParseFailed, text);
        return;
    }
    if (!m_request) {
        const QString text = QStringLiteral("Request is null, failed to parse reply");
        LOG_CRIT() << text;
        emit failed(ParseFailed, text);
        return;
    }
    m_received = received;
    const QUrlQuery query(m_request->GetUrl());
    if (!query.hasQueryItem(kIdItem) && common::Version(m_current) > common::Version(m_received)) {
        LOG_DEBUG() << "Current version is greater than received, re-check: " << m_current << " > "
                    << m_received;
        Recheck();
        return;
    }
    emit ready();
}

void Version::Recheck()
{
    // A fresh id gets past caches that may still hold an older version.xml.
    QUrl url = m_request->GetUrl();
    QUrlQuery query;
    query.addQueryItem(kIdItem, QUuid::createUuid().toString(QUuid::Id128));
    url.setQuery(query);
    m_request->SetUrl(url);
    SendRequest();
}

} // namespace updater

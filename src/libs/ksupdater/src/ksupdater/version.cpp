#include "ksupdater/version.h"

#include <QtCore/QUrlQuery>
#include <QtCore/QUuid>
#include <QtXml/QDomDocument>

#include "common/logger/logger.h"
#include "common/version/version.h"
#include "ksupdater/channelrequest.h"

KS_LOG_CATEGORY("ksupdater.version")

namespace updater {

namespace {

const QString kVersionFile = QStringLiteral("version.xml");
const QString kRootElement = QStringLiteral("version");
const QString kIdItem = QStringLiteral("id");

} // namespace

Version::Version(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_request(new ChannelRequest(manager, &ks_logCategory, this))
{
    connect(m_request, &ChannelRequest::retryDue, this, &Version::SendRequest);
    connect(m_request, &ChannelRequest::failed, this, &Version::OnRequestError);
    connect(m_request, &ChannelRequest::finished, this, &Version::OnRequestFinished);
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
    m_request->SetRetryInterval(milliseconds);
}

bool Version::Get()
{
    m_request->ResetTries();
    QUrl url = m_request->Url();
    if (url.hasQuery()) {
        url.setQuery(QString());
        m_request->SetUrl(url);
    }
    return SendRequest();
}

void Version::Abort()
{
    m_request->Abort();
}

QString Version::URL() const
{
    return m_request->HasRequest() ? m_request->Url().toString() : QString();
}

void Version::SetURL(const QString &base)
{
    if (!m_request->HasRequest()) {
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
    switch (m_request->Send()) {
    case ChannelRequest::Sent::Started:
        return true;
    case ChannelRequest::Sent::NoRequest:
        emit failed(RequestNotCreated, QStringLiteral("Request is not created!"));
        return false;
    case ChannelRequest::Sent::Refused:
        emit failed(SendFailed, QStringLiteral("Failed to send request!"));
        return false;
    case ChannelRequest::Sent::Running:
        break;
    }
    return false;
}

void Version::OnRequestError(int code, const QString &text)
{
    LOG_ERROR() << "Request failed with error '" << code << "'.";
    if (!m_request->Retry())
        emit failed(code, text);
}

void Version::OnRequestFinished(const QString &reply)
{
    LOG_DEBUG() << "Request finished!";
    QString received;
    if (!ParseReply(reply, &received)) {
        const QString text = QStringLiteral("Failed to parse reply!");
        LOG_CRIT() << text;
        if (!m_request->Retry())
            emit failed(ParseFailed, text);
        return;
    }
    if (!m_request->HasRequest()) {
        const QString text = QStringLiteral("Request is null, failed to parse reply");
        LOG_CRIT() << text;
        emit failed(ParseFailed, text);
        return;
    }
    m_received = received;
    const QUrlQuery query(m_request->Url());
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
    QUrl url = m_request->Url();
    QUrlQuery query;
    query.addQueryItem(kIdItem, QUuid::createUuid().toString(QUuid::Id128));
    url.setQuery(query);
    m_request->SetUrl(url);
    SendRequest();
}

} // namespace updater

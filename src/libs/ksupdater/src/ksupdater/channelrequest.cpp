#include "ksupdater/channelrequest.h"

#include <QtCore/QTimer>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"

#define CLOG(level) KS_LOG_TO(*m_category, ::common::logger::level)

namespace updater {

namespace {

constexpr int kTimeoutSeconds = 30;
constexpr int kRetryIntervalMs = 5000;

} // namespace

ChannelRequest::ChannelRequest(
    QNetworkAccessManager *manager, const char *const *category, QObject *parent)
    : QObject(parent)
    , m_category(category)
    , m_request(common::http::CreateHttpRequest(manager, this))
    , m_retryTimer(new QTimer(this))
{
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryIntervalMs);
    connect(m_retryTimer, &QTimer::timeout, this, &ChannelRequest::retryDue);
    if (!m_request) {
        CLOG(Critical) << "Failed to create request!";
        return;
    }
    m_request->SetTimeout(kTimeoutSeconds);
    m_request->SetIgnoreSSLErrors(false);
    connect(
        m_request, &common::http::IHttpRequest::requestFinished, this, &ChannelRequest::finished);
    connect(m_request, &common::http::IHttpRequest::requestError, this,
        [this](int code, const QString &text) { emit failed(code, text); });
}

ChannelRequest::~ChannelRequest()
{
    delete m_request;
}

QUrl ChannelRequest::Url() const
{
    return m_request ? m_request->GetUrl() : QUrl();
}

void ChannelRequest::SetUrl(const QUrl &url)
{
    if (m_request)
        m_request->SetUrl(url);
}

void ChannelRequest::SetRetryInterval(int milliseconds)
{
    m_retryTimer->setInterval(milliseconds);
}

void ChannelRequest::ResetTries()
{
    m_triesLeft = Tries;
    m_retryTimer->stop();
}

ChannelRequest::Sent ChannelRequest::Send()
{
    if (!m_request) {
        CLOG(Critical) << "Request is not created!";
        return Sent::NoRequest;
    }
    if (m_request->isRunning()) {
        CLOG(Critical) << "Request already running!";
        return Sent::Running;
    }
    if (!m_request->Get()) {
        CLOG(Critical) << "Failed to send request!";
        return Sent::Refused;
    }
    --m_triesLeft;
    return Sent::Started;
}

bool ChannelRequest::Retry()
{
    if (m_triesLeft < 1) {
        CLOG(Error) << "Can't retry request - no more tries!";
        return false;
    }
    CLOG(Debug) << "Retrying request by timer...";
    m_retryTimer->start();
    return true;
}

void ChannelRequest::Abort()
{
    m_retryTimer->stop();
    if (m_request)
        m_request->Abort();
}

} // namespace updater

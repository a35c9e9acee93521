#include "libks/app/reportconsent.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("libks.login");

namespace ks::app {

ReportConsent::ReportConsent(Sender send, QObject *parent)
    : QObject(parent)
    , m_send(std::move(send))
{
}

ReportConsent::~ReportConsent() = default;

void ReportConsent::request(const QString &requestId)
{
    if (requestId.isEmpty() || m_pending.contains(requestId))
        return;
    LOG_INFO() << "The service asked for the logs (request" << requestId
               << "); waiting for the user's consent";
    m_pending.append(requestId);
    emit pendingChanged();
    emit requested(requestId);
}

void ReportConsent::accept(const QString &requestId)
{
    if (!take(requestId))
        return;
    LOG_INFO() << "Sending the logs of request" << requestId << "with the user's consent";
    if (m_send)
        m_send(requestId);
}

void ReportConsent::decline(const QString &requestId)
{
    if (take(requestId))
        LOG_INFO() << "The user declined to send the logs of request" << requestId;
}

bool ReportConsent::take(const QString &requestId)
{
    if (!m_pending.removeOne(requestId))
        return false;
    emit pendingChanged();
    return true;
}

} // namespace ks::app

/*
 * Asks the session for an auth ticket and answers with the set URL carrying it, or with the
 * fallback URL when the request fails or takes too long. ResolveUrl opens a resolution by setting
 * m_busy; the ticket, a failure and the timer then compete, and the first to pass Finish() ends
 * it. SetUrls has to come first.
 */
#include "vpbx/tools/personalaccounturlresolver.h"

#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>

#include "common/logger/logger.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("ksvpbx.urlresolver");

namespace ks::vpbx {

IPersonalAccountUrlResolver::IPersonalAccountUrlResolver()
    : QObject(nullptr)
{
}

IPersonalAccountUrlResolver::~IPersonalAccountUrlResolver() = default;

// The shared pointer is the owner, which is why no QObject parent is set: a parent would delete
// the object a second time.
QSharedPointer<IPersonalAccountUrlResolver> IPersonalAccountUrlResolver::CreateInstance(
    const QSharedPointer<IVPBX> &session)
{
    return QSharedPointer<IPersonalAccountUrlResolver>(
        new tools::PersonalAccountUrlResolver(session));
}

namespace tools {

PersonalAccountUrlResolver::PersonalAccountUrlResolver(const QSharedPointer<IVPBX> &session)
    : m_session(session)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, &PersonalAccountUrlResolver::OnTimeout);
    if (m_session) {
        connect(m_session.data(), &IVPBX::authTicketReceived, this,
            &PersonalAccountUrlResolver::OnRequestAuthTicketFinished);
        connect(m_session.data(), &IVPBX::failed, this,
            &PersonalAccountUrlResolver::OnRequestAuthTicketFailed);
    }
}

PersonalAccountUrlResolver::~PersonalAccountUrlResolver() = default;

void PersonalAccountUrlResolver::SetUrls(const QUrl &url, const QUrl &fallbackUrl)
{
    m_url = url;
    m_fallbackUrl = fallbackUrl;
}

void PersonalAccountUrlResolver::SetResolveTimeout(int msec)
{
    // Negative values become 0, and 0 keeps ResolveUrl from starting the timer, so the wait has no
    // limit.
    m_timer->setInterval(qMax(0, msec));
}

void PersonalAccountUrlResolver::ResolveUrl()
{
    if (m_busy) {
        LOG_WARN() << "already processing resolve url";
        return;
    }
    if (m_url.isEmpty() && m_fallbackUrl.isEmpty()) {
        LOG_ERROR() << "URLs are empty!";
        return;
    }
    // Set before the request, because the session may answer within the call; m_busy is then false
    // again and the timer is not started for a finished resolution.
    m_busy = true;
    if (m_session)
        m_session->RequestAuthTicket();
    if (m_busy && m_timer->interval() >= 1)
        m_timer->start();
}

bool PersonalAccountUrlResolver::Finish()
{
    if (!m_busy)
        return false;
    m_busy = false;
    m_timer->stop();
    return true;
}

void PersonalAccountUrlResolver::OnRequestAuthTicketFinished(const QString &ticket)
{
    if (!Finish())
        return;
    // An existing query is kept: `a=1` with the ticket `T` becomes `a=1&auth_ticket=T`.
    QUrlQuery query(m_url);
    query.addQueryItem(QStringLiteral("auth_ticket"), ticket);
    QUrl resolved = m_url;
    resolved.setQuery(query);
    LOG_DEBUG() << "url resolved OK";
    emit urlResolved(resolved, false);
}

void PersonalAccountUrlResolver::OnRequestAuthTicketFailed()
{
    if (!Finish())
        return;
    if (!m_fallbackUrl.isValid())
        return;
    LOG_WARN() << "using fallback url";
    emit urlResolved(m_fallbackUrl, true);
}

void PersonalAccountUrlResolver::OnTimeout()
{
    if (!m_busy)
        return;
    LOG_WARN() << "url resolve timeout";
    OnRequestAuthTicketFailed();
}

} // namespace tools
} // namespace ks::vpbx

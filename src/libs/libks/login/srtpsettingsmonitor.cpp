#include "libks/login/srtpsettingsmonitor.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "libks/login/loginhost.h"

#include <kschat/isession.h>
#include <phone/login/ilogin.h>

namespace ks::login {

SRTPSettingsMonitor::SRTPSettingsMonitor(const ks::chat::ISessionPtr &session,
    const QSharedPointer<ks::phone::ILogin> &engineLogin, ILoginHost *host)
    : m_timer(new QTimer(this))
    , m_engineLogin(engineLogin)
    , m_session(session)
    , m_host(host)
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SRTPSettingsMonitor::onTimeout);
    m_timer->start(kFirstCheckMs);
}

SRTPSettingsMonitor::~SRTPSettingsMonitor() = default;

void SRTPSettingsMonitor::onTimeout()
{
    if (m_session && m_session->IsOnline()) {
        QPointer<SRTPSettingsMonitor> self(this);
        m_session->RequestServiceSetting(
            QStringLiteral("SRTP_ENCRYPTION"),
            [self](bool enabled) {
                if (self)
                    self->apply(enabled);
            },
            [](const QString &) {});
    }
    m_timer->start(kPeriodMs);
}

void SRTPSettingsMonitor::apply(bool enabled)
{
    if (m_host && m_host->srtpEnabled() != enabled)
        m_host->changeSrtp(enabled);
    if (enabled && m_engineLogin)
        m_engineLogin->EnableAccountOption();
}

} // namespace ks::login

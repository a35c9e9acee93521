#include "libks/app/provisioning.h"

#include "common/logger/logger.h"
#include "libks/app/isettingsmanager.h"
#include "libks/settings/provisormonitor.h"
#include "phone/account/iaccount.h"
#include "phone/iphone.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("libks.autoprovision");

namespace ks::app {

using ks::settings::ProvisorDownloader;
using ks::settings::ProvisorMonitor;
using ks::settings::ProvisorSettings;

namespace {

const char *const Category = "autoprovision";
const int DnsFailed = 502;

} // namespace

Provisioning::Provisioning(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    ProvisorSettings::Sources sources;
    sources.global = m_services.global;
    sources.profile =
        m_services.settingsManager ? m_services.settingsManager->GetProfileSettings() : nullptr;
    sources.loginDone = m_services.loginDone;
    m_monitor = std::make_unique<ProvisorMonitor>(
        m_services.network, m_services.downloads, std::move(sources));
}

Provisioning::~Provisioning() = default;

ProvisorSettings Provisioning::CurrentRecord() const
{
    ProvisorSettings::Sources sources;
    sources.global = m_services.global;
    sources.profile =
        m_services.settingsManager ? m_services.settingsManager->GetProfileSettings() : nullptr;
    sources.loginDone = m_services.loginDone;
    return ProvisorSettings(sources, true);
}

void Provisioning::Start()
{
    if (const auto account = m_services.phone ? m_services.phone->GetAccount() : nullptr) {
        connect(account.data(), &ks::phone::IAccount::registerError, this,
            &Provisioning::OnRegisterError);
        connect(account.data(), &ks::phone::IAccount::registerFailed, this,
            &Provisioning::OnRegisterError);
    }
    connect(m_monitor.get(), &ProvisorMonitor::activate, this, &Provisioning::OnConfigArrived);

    if (m_services.global && m_services.global->autoprovision()->autoprovisionPowerOn() != 0) {
        // One fetch now, without a nested event loop: the window comes up meanwhile and the
        // file is applied when it arrives (or the monitor starts without one).
        auto *downloader = new ProvisorDownloader(m_services.network, m_services.downloads, this);
        connect(downloader, &ProvisorDownloader::done, this, &Provisioning::OnFirstFile);
        // Without a file the monitor starts from the settings in force.
        connect(downloader, &ProvisorDownloader::finished, this, [this, downloader] {
            if (!m_firstFileArrived)
                m_monitor->restart(CurrentRecord());
            downloader->deleteLater();
        });
        if (!downloader->start(m_services.global->autoprovision()->autoprovisionServerUrl())) {
            downloader->deleteLater();
            m_monitor->restart(CurrentRecord());
        }
    }

    if (m_services.global)
        connect(m_services.global->autoprovision(),
            &AutoProvisionSettings::autoprovisionPowerOnChanged, this,
            &Provisioning::OnConfigChanged);
    if (ProfileSettings *profile =
            m_services.settingsManager ? m_services.settingsManager->GetProfileSettings() : nullptr)
        connect(profile->sound(), &SoundSettings::autoProvisionForCodecsChanged, this,
            &Provisioning::OnConfigChanged);
}

void Provisioning::OnFirstFile(const QByteArray &data)
{
    m_firstFileArrived = true;
    ProvisorSettings record = CurrentRecord();
    record.parse(data);
    record.validate();
    if (!record.matchesCurrent()) {
        if (!record.codecsMatchCurrent())
            Track("Autoprovison_new_audio");
        if (!(record.sipMatchesCurrent() && record.globalSipMatchesCurrent()))
            Track("Autoprovison_new_sip");
        record.applyToSettings();
        if (m_services.settingsManager)
            m_services.settingsManager->UpdateUserAgent();
    }
    m_monitor->restart(record);
}

void Provisioning::OnConfigChanged()
{
    m_monitor->restart(CurrentRecord());
}

void Provisioning::OnConfigArrived(const ProvisorSettings &settings)
{
    ProvisorSettings record = settings;
    record.validate();
    if (record.matchesCurrent()) {
        LOG_DEBUG() << "Autoprovision storage are matched with local one";
        return;
    }
    if (!record.codecsMatchCurrent())
        Track("Autoprovison_new_audio");
    if (!record.sipMatchesCurrent())
        Track("Autoprovison_new_sip");
    // Global SIP values (proxy, local ports) take effect only at the next start.
    const bool restartNeeded = !record.globalSipMatchesCurrent();
    if (restartNeeded)
        Track("Autoprovison_restart");
    const QString notice = restartNeeded
        ? tr("Автоматически получены новые настройки. Настройки будет применены при следующем "
             "запуске программы.")
        : tr("Автоматически получены новые настройки.");
    LOG_INFO() << notice;
    emit applied(notice);
    LOG_DEBUG() << "Autoprovision storage applying...";
    record.applyToSettings();
    if (m_services.settingsManager)
        m_services.settingsManager->UpdateUserAgent();
    m_monitor->restart(record);
}

void Provisioning::OnRegisterError(int error, const QString &)
{
    if (!m_services.phone || !m_services.phone->GetAccount() || !m_services.global)
        return;
    const QString url = error == DnsFailed ? m_services.global->sip()->actionUrlDnsFailed()
                                           : m_services.global->sip()->actionUrlRegisterFailed();
    auto *downloader = new ProvisorDownloader(m_services.network, m_services.downloads);
    connect(downloader, &ProvisorDownloader::finished, downloader, &QObject::deleteLater);
    // The engine does not tell the server it last used: the address goes without it.
    if (!downloader->startWithTemplate(url, QString()))
        downloader->deleteLater();
}

void Provisioning::Track(const char *action) const
{
    if (m_services.track)
        m_services.track(QString::fromLatin1(Category), QString::fromLatin1(action));
}

} // namespace ks::app

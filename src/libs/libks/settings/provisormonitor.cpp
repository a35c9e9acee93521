/*
 * Polls the provisioning server: restart fetches at once and arms a single-shot timer, and each
 * onTimeout fetches again and re-arms it. A body that arrives is parsed over the settings in force
 * and emitted through activate, not validated or written here. downloadAndWait works apart from
 * this cycle, with its own downloader and a nested event loop.
 */
#include "libks/settings/provisormonitor.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("libks.autoprovision");

namespace ks::settings {

namespace {
constexpr int kMinuteMs = 60000;
}

ProvisorMonitor::ProvisorMonitor(QNetworkAccessManager *manager,
    ProvisorDownloader::Options options, ProvisorSettings::Sources sources, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_options(std::move(options))
    , m_sources(std::move(sources))
    , m_downloader(new ProvisorDownloader(manager, m_options, this))
    , m_timer(new QTimer(this))
{
    // Queued connections can carry the activate argument only once its type is registered.
    qRegisterMetaType<ks::settings::ProvisorSettings>();
    m_timer->setSingleShot(true);
    connect(m_downloader, &ProvisorDownloader::done, this, &ProvisorMonitor::onConfigArrived);
    connect(m_timer, &QTimer::timeout, this, &ProvisorMonitor::onTimeout);
}

ProvisorMonitor::~ProvisorMonitor() = default;

int ProvisorMonitor::intervalMs() const
{
    // An interval of 0 (or less) from a file would re-arm the timer at once, for ever.
    return qMax(1, m_settings.autoProvisionRepeatMinutes) * kMinuteMs;
}

bool ProvisorMonitor::isMonitoring() const
{
    return m_timer->isActive();
}

void ProvisorMonitor::restart(const ProvisorSettings &settings)
{
    const bool same = m_settings.sameMonitoring(settings);
    // Stored even when monitoring stays the same, so the next timeout works with the latest
    // record.
    m_settings = settings;
    if (same)
        return;
    LOG_DEBUG() << "Stop Autoprovision monitoring";
    m_timer->stop();
    LOG_DEBUG() << "Start Autoprovision monitoring";
    if (m_settings.isActive()) {
        m_downloader->start(m_settings.autoprovisionServerUrl);
        m_timer->start(intervalMs());
    }
}

void ProvisorMonitor::onTimeout()
{
    if (!m_settings.isActive())
        return;
    // The result is ignored, so a fetch that could not be sent still leaves the timer armed for
    // the next try.
    m_downloader->start(m_settings.autoprovisionServerUrl);
    m_timer->start(intervalMs());
}

void ProvisorMonitor::onConfigArrived(const QByteArray &data)
{
    ProvisorSettings settings(m_sources, true);
    settings.parse(data);
    emit activate(settings);
}

bool ProvisorMonitor::downloadAndWait(const QString &serverUrl, ProvisorSettings &settings)
{
    ProvisorDownloader downloader(m_manager, m_options);
    bool received = false;
    connect(
        &downloader, &ProvisorDownloader::done, &downloader,
        [&settings, &received](const QByteArray &data) {
            settings.parse(data);
            received = true;
        },
        Qt::DirectConnection);
    QEventLoop loop;
    connect(&downloader, &ProvisorDownloader::finished, &loop, &QEventLoop::quit);
    // A false start emits no signals, so entering the loop would wait for a finished that never
    // comes.
    if (!downloader.start(serverUrl))
        return false;
    loop.exec();
    return received;
}

} // namespace ks::settings

#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"
#include "libks/settings/provisordownloader.h"
#include "libks/settings/provisorsettings.h"

class QTimer;

namespace ks::settings {

/// Fetches the provisioning file again every few minutes while provisioning is active and
/// announces each file that arrives as a record over the settings in force.
class LIBKS_EXPORT ProvisorMonitor : public QObject
{
    Q_OBJECT

public:
    ProvisorMonitor(QNetworkAccessManager *manager, ProvisorDownloader::Options options,
        ProvisorSettings::Sources sources, QObject *parent = nullptr);
    ~ProvisorMonitor() override;

    /// Starts over with a record whose activity, interval or server differs from the last
    /// one; the same monitoring goes on undisturbed.
    void restart(const ProvisorSettings &settings);
    /// Fetches the file once, waiting in a local event loop, and parses it into `settings`;
    /// true when a file arrived.
    bool downloadAndWait(const QString &serverUrl, ProvisorSettings &settings);

    /// The pause between downloads, at least one minute.
    int intervalMs() const;
    bool isMonitoring() const;

signals:
    void activate(const ks::settings::ProvisorSettings &settings);

private slots:
    void onTimeout();
    void onConfigArrived(const QByteArray &data);

private:
    QNetworkAccessManager *m_manager;
    ProvisorDownloader::Options m_options;
    ProvisorSettings::Sources m_sources;
    ProvisorDownloader *m_downloader;
    ProvisorSettings m_settings;
    QTimer *m_timer;
};

} // namespace ks::settings

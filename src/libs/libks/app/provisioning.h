#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <functional>
#include <memory>

#include "libks/libks_export.h"
#include "libks/settings/provisordownloader.h"
#include "libks/settings/provisorsettings.h"

class AppSettings;
class QNetworkAccessManager;

namespace ks::phone {
class IPhone;
}

namespace ks::settings {
class ProvisorMonitor;
}

namespace ks::app {

class ISettingsManager;

/// Auto-provisioning as the service hub runs it: the first fetch at start, the monitor of
/// later files, settings changes that restart it, and the action address called when the
/// SIP account fails to register. The first fetch does not hold the start up: its file is
/// applied when it arrives.
class LIBKS_EXPORT Provisioning : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        AppSettings *global = nullptr;
        /// Gives the profile settings and takes the user agent; outlives this object.
        ISettingsManager *settingsManager = nullptr;
        QSharedPointer<ks::phone::IPhone> phone;
        /// The process-wide network access manager.
        QNetworkAccessManager *network = nullptr;
        ks::settings::ProvisorDownloader::Options downloads;
        /// Tracker events (category, action); may be empty.
        std::function<void(const QString &, const QString &)> track;
        /// A user is signed in: the profile's values count.
        std::function<bool()> loginDone;
    };

    explicit Provisioning(Services services, QObject *parent = nullptr);
    ~Provisioning() override;

    /// Connects the account's errors and the settings' changes, fetches the file once when
    /// provisioning is on and starts the monitor.
    void Start();

    ks::settings::ProvisorSettings CurrentRecord() const;
    ks::settings::ProvisorMonitor *Monitor() const { return m_monitor.get(); }

signals:
    /// A new file changed the settings (the text the user is told).
    void applied(const QString &notice);

private slots:
    void OnConfigChanged();
    void OnConfigArrived(const ks::settings::ProvisorSettings &settings);
    void OnRegisterError(int error, const QString &status);

private:
    void OnFirstFile(const QByteArray &data);
    void Track(const char *action) const;
    void ApplyNew(const ks::settings::ProvisorSettings &record);

    Services m_services;
    std::unique_ptr<ks::settings::ProvisorMonitor> m_monitor;
    bool m_firstFileArrived = false;
};

} // namespace ks::app

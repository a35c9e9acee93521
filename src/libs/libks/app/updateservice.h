#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

#include "libks/app/iupdateservice.h"

class QNetworkAccessManager;

namespace updater {
class IUpdater;
}

namespace ks::app {

/// The client's update service over the update engine: at start it hands a verified,
/// already downloaded package to the installation and otherwise lets the start go on; later
/// it checks the release channel now and then and on the user's request, downloads a newer
/// version silently when automatic updating is on, and installs it once the user confirms.
class LIBKS_EXPORT UpdateService : public IUpdateService
{
    Q_OBJECT

public:
    struct Options
    {
        /// The release channel's address.
        QString channelUrl;
        /// The predefined channels by name, for SetChannel.
        QMap<QString, QString> channels;
        /// Where a downloaded version waits for installation; its index is kept beside it.
        /// The engine assembles a download in "<folder>.part" first.
        QString downloadFolder;
        QString currentVersion;
        QString packageName;
        /// The installed program's folder.
        QString installedFolder;
        /// The "AutoUpdateEnabled" setting; on when not given.
        std::function<bool()> autoUpdateEnabled;
        /// Queues the installation of a verified downloaded folder; true when the client
        /// quits for it.
        std::function<bool(const QString &folder)> installDownloaded;
        /// Starts the installed updater program, which checks and installs by itself.
        std::function<void()> updateApplication;
        /// Notices for the user: an information (title, text) and an error.
        std::function<void(const QString &title, const QString &text)> showInfo;
        std::function<void(const QString &text)> showError;
        int firstCheckDelayMs = 30000;
        int checkIntervalSeconds = 7200;
    };

    /// `network` outlives the service.
    UpdateService(QNetworkAccessManager *network, Options options, QObject *parent = nullptr);
    ~UpdateService() override;

    /// The kept index of a downloaded package: "<download folder>.xml".
    QString IndexFile() const;
    /// Where the engine assembles a download before it waits in the download folder.
    QString StagingFolder() const;

    void CheckAutoUpdate() override;
    void CheckUpdate() override;
    void SetNotices(std::function<void(const QString &title, const QString &text)> showInfo,
        std::function<void(const QString &text)> showError) override;

    /// The user accepts the update offered by updateAvailable.
    void OnUpdateConfirm();
    /// Drops a downloaded package and stops what the engine does.
    void OnCancelUpdateVersion();
    /// Checks on another predefined channel from now on; an unknown name only logs.
    void SetChannel(const QString &channel);

signals:
    /// A newer version is known and ready to be confirmed (downloaded already when
    /// automatic updating is on).
    void updateAvailable(const QString &version);
    /// A check the user asked for found the installed version current.
    void actualVersionUsed();
    /// A check the user asked for failed.
    void checkUpdateVersionFailed();

private:
    bool AutoUpdateEnabled() const;
    bool HasDownload() const;
    bool PerformAutoUpdate();
    void OnVerified(bool verified);
    void OnActual();
    void OnFailed();
    void OnEngineUpdateAvailable();
    void OnDownloaded();
    void Update();
    void UpdateThroughUpdater();
    void ForgetDownload();

    Options m_options;
    QPointer<updater::IUpdater> m_updater;
    bool m_verifying = false;
    bool m_manualCheck = false;
    bool m_downloading = false;
    bool m_confirmed = false;
};

} // namespace ks::app

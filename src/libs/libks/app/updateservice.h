#pragma once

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
/// it asks the release channel on the user's request.
class LIBKS_EXPORT UpdateService : public IUpdateService
{
    Q_OBJECT

public:
    struct Options
    {
        /// The release channel's address.
        QString channelUrl;
        /// Where a new version is assembled; the package's index is kept beside it.
        QString downloadFolder;
        QString currentVersion;
        QString packageName;
        /// The installed program's folder.
        QString installedFolder;
        /// Queues the installation of a verified downloaded folder; true when the client
        /// quits for it.
        std::function<bool(const QString &folder)> installDownloaded;
    };

    /// `network` outlives the service.
    UpdateService(QNetworkAccessManager *network, Options options, QObject *parent = nullptr);
    ~UpdateService() override;

    /// The kept index of a downloaded package: "<download folder>.xml".
    QString IndexFile() const;

    void CheckAutoUpdate() override;
    void CheckUpdate() override;

signals:
    /// The channel offers another version than this one.
    void updateAvailable(const QString &version);

private:
    void OnVerified(bool verified);
    void ForgetDownload();

    Options m_options;
    QPointer<updater::IUpdater> m_updater;
    bool m_verifying = false;
};

} // namespace ks::app

#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksupdater/ksupdater_export.h"

class QNetworkAccessManager;

namespace updater {

class IAppCallback;

/// Keeps an installed program folder in step with a package on a release channel: checks
/// for a different package, assembles and verifies it in a download folder, and installs
/// it with a backup that is put back when the installation fails. Every state is announced
/// through the signals; failures come as `error` with a code (6001xx version, 6002xx index,
/// 6003xx scan, 6004xx steps, 6005xx downloads, and the codes of the common library's file
/// workers and downloads).
class KSUPDATER_EXPORT IUpdater : public QObject
{
    Q_OBJECT

public:
    explicit IUpdater(QObject *parent = nullptr);
    ~IUpdater() override;

public slots:
    /// The channel's address; the package lies below it in "packages".
    virtual void SetURL(const QString &url) = 0;
    virtual QString URL() const = 0;
    /// The folder in which a new version is assembled, or from which one is installed.
    virtual void SetDownloadPath(const QString &path) = 0;
    virtual QString DownloadPath() const = 0;
    virtual void SetCurrentVersion(const QString &version) = 0;
    virtual QString CurrentVersion() const = 0;
    /// The version the channel offers, once a check has read it.
    virtual QString AvailableVersion() const = 0;
    /// True from a check that found nothing to update until the next check or step.
    virtual bool IsActual() const = 0;
    virtual void SetCheckInterval(int seconds) = 0;
    virtual int CheckInterval() const = 0;
    virtual void SetPackageName(const QString &name) = 0;
    virtual QString PackageName() const = 0;
    /// The installed program's folder.
    virtual void SetLocalPackagePath(const QString &path) = 0;
    virtual QString LocalPackagePath() const = 0;
    /// Not owned; runs first when installing.
    virtual void SetAppCallback(IAppCallback *callback) = 0;
    virtual IAppCallback *AppCallback() const = 0;
    /// The package's post-install program inside the download folder.
    virtual QString PostExecPath() const = 0;
    /// Starts comparing an assembled folder with an index kept from PackageXML(); the
    /// answer comes as localUpdateVerificationFinished. False when it could not start.
    virtual bool VerifyLocalUpdate(const QString &folder, const QString &indexFile) = 0;
    /// The index of the checked package, to keep for VerifyLocalUpdate.
    virtual QString PackageXML() const = 0;

    virtual void Check() = 0;
    virtual void Wait() = 0;
    virtual void Download() = 0;
    virtual void Install() = 0;
    virtual void Cancel() = 0;
    virtual void Finish() = 0;

signals:
    void waiting();
    void checking();
    /// A failed try of the package query that will be retried; no state changes.
    void checkError();
    void available();
    void actual();
    void prepairing();
    void copying();
    void downloading();
    void creatingSymlinks();
    void verification();
    void installing();
    void canceled();
    void failed();
    void finished();
    void localUpdateVerificationFinished(bool result);
    /// The channel offers another version.
    void updateAvailable();
    /// The version is the same but files differ.
    void updateRequered();
    void error(int error, const QString &errorString);
    void stateChanged(const QString &state);
    void progress(int percent);
};

/// A new engine on `manager` (not owned; it must outlive the engine).
KSUPDATER_EXPORT IUpdater *CreateUpdater(QNetworkAccessManager *manager, QObject *parent = nullptr);

} // namespace updater

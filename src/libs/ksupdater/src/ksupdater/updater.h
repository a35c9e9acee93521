#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "ksupdater/file.h"
#include "ksupdater/iupdater.h"

class QStateMachine;

namespace common {
class FileCopier;
class FileRemover;
} // namespace common

namespace updater {

class AppCallback;
class Downloader;
class FileScanner;
class Package;
class UpdaterMachine;

/// The engine behind IUpdater: one state machine (see UpdaterMachine) whose states run
/// the check, the preparation and the installation steps as entry actions. Workers are
/// made by the step that needs them and released when its state is left.
class KSUPDATER_EXPORT Updater : public IUpdater
{
    Q_OBJECT

public:
    static constexpr int PackageNotCreated = 600400;
    static constexpr int ScannerNotCreated = 600401;
    static constexpr int CopierNotCreated = 600402;
    static constexpr int RemoverNotCreated = 600403;
    static constexpr int DownloaderNotCreated = 600404;
    static constexpr int VerificationFailed = 600405;
    static constexpr int CallbackFailed = 600406;
    static constexpr int DefaultCheckInterval = 2592000;

    explicit Updater(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Updater() override;

    /// Pause before the package query or a file download is tried again, 5000 ms unless
    /// set (tests shorten it).
    void SetRetryInterval(int milliseconds);
    /// The interval the check timer runs with, in milliseconds.
    int CheckTimerInterval() const { return m_checkTimer.interval(); }

public slots:
    void SetURL(const QString &url) override;
    QString URL() const override;
    void SetDownloadPath(const QString &path) override;
    QString DownloadPath() const override;
    void SetCurrentVersion(const QString &version) override;
    QString CurrentVersion() const override;
    QString AvailableVersion() const override;
    bool IsActual() const override;
    void SetCheckInterval(int seconds) override;
    int CheckInterval() const override;
    void SetPackageName(const QString &name) override;
    QString PackageName() const override;
    void SetLocalPackagePath(const QString &path) override;
    QString LocalPackagePath() const override;
    void SetAppCallback(IAppCallback *callback) override;
    IAppCallback *AppCallback() const override;
    QString PostExecPath() const override;
    bool VerifyLocalUpdate(const QString &folder, const QString &indexFile) override;
    QString PackageXML() const override;
    void Check() override;
    void Wait() override;
    void Download() override;
    void Install() override;
    /// Refused while the installed folder is being replaced, reverted or restored.
    void Cancel() override;
    void Finish() override;
    /// The installed folder's path with ".old" appended.
    virtual QString BackupPath() const;

signals:
    void check();
    void wait();
    void download();
    void install();
    void cancel();
    void finish();
    void packageReady();
    void packageChanged();
    void packageActual();
    void copyingComplete();
    void downloadingComplete();
    void creatingSymlinksComplete();
    void verificationComplete();
    void appcallbackComplete();
    void backupingComplete();
    void backupRemovingComplete();
    void movingComplete();
    void revertingComplete();
    void backupClearingComplete();

private slots:
    virtual void OnProgress(int current, int total);
    virtual void OnInvalidateActual();
    virtual void OnStateEnter(const QString &state);
    virtual void OnStateExit(const QString &state);
    virtual void OnQueryingStateEnter();
    virtual void OnScanningStateEnter();
    virtual void OnScanningFinished();
    virtual void OnNothingNewer();
    virtual void OnScanningStateExit();
    virtual void OnAvailableStateEnter();
    virtual void OnPreparingStateEnter();
    virtual void OnCopyingStateEnter();
    virtual void OnCopyingStateExit();
    virtual void OnDownloadingStateEnter();
    virtual void OnDownloadingStateExit();
    virtual void OnCreatingSymlinksStateEnter();
    virtual void OnCreatingSymlinksStateExit();
    virtual void OnVerificationStateEnter();
    virtual void OnVerificationStateExit();
    virtual void OnVerificationScanFinished();
    virtual void OnAppCallbackStateEnter();
    virtual void OnAppCallbackResult(int code);
    virtual void OnAppCallbackStateExit();
    virtual void OnBackupRemovingStateEnter();
    virtual void OnBackupRemovingStateExit();
    virtual void OnBackupingStateEnter();
    virtual void OnBackupingStateExit();
    virtual void OnMovingStateEnter();
    virtual void OnMovingStateExit();
    virtual void OnBackupClearingStateEnter();
    virtual void OnBackupClearingStateExit();
    virtual void OnRevertingStateEnter();
    virtual void OnRevertingStateExit();
    virtual void OnRestoringStateEnter();
    virtual void OnRestoringStateExit();
    virtual void OnVerifyLocalUpdateScanFinished();
    virtual void OnVerifyLocalUpdateScanFailed(int code, const QString &text);

private:
    friend class UpdaterMachine;

    QString LogPrefix() const;
    void Fail(int code, const QString &text);
    bool StartScanner(const QString &path, void (Updater::*finished)(), int failureCode,
        const QString &failureText);
    const FileList &ServerFiles() const;
    bool StartCopier(const FileList &files, const QString &from, const QString &to,
        void (Updater::*completed)());
    void RemoveFolder(const QString &folder, void (Updater::*completed)());
    void ReleaseScanner();
    void ReleaseCopier();
    void ReleaseRemover();
    void ReleaseDownloader();
    void ReleaseCallback();
    QString PathIn(const QString &root, const File &file) const;

    QNetworkAccessManager *m_manager;
    QStateMachine *m_machine = nullptr;
    QTimer m_checkTimer;
    QString m_stateName;
    Package *m_package = nullptr;
    QPointer<FileScanner> m_scanner;
    QPointer<Downloader> m_downloader;
    QPointer<common::FileCopier> m_copier;
    QPointer<common::FileRemover> m_remover;
    QPointer<updater::AppCallback> m_callbackThread;
    IAppCallback *m_appCallback = nullptr;
    FileList m_localFiles;
    FileList m_localUpdateFiles;
    QString m_localPackagePath;
    QString m_downloadPath;
    QString m_currentVersion;
    bool m_actual = false;
    int m_checkInterval = DefaultCheckInterval;
    int m_filesToCopy = 0;
    int m_filesToDownload = 0;
    int m_symlinksToCreate = 0;
    int m_retryIntervalMs = -1;
};

} // namespace updater

/*
 * Carries an update from the version check to the installed files. Requests such as Check and
 * Install emit signals for the state machine, and a state's enter handler then starts a worker or
 * runs a blocking step. The outcome comes back as a completion or error signal of this object, and
 * the exit handlers release the workers. The scanned local files and the package's server files
 * are the shared input: the preparation states compute their part of the plan from them afresh, so
 * both lists must stay unchanged until preparation ends.
 */
#include "ksupdater/updater.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtStateMachine/QStateMachine>

#include <new>

#include "common/logger/logger.h"
#include "common/shell/filecopier.h"
#include "common/shell/fileremover.h"
#include "ksupdater/appcallback.h"
#include "ksupdater/downloader.h"
#include "ksupdater/filescanner.h"
#include "ksupdater/installsteps.h"
#include "ksupdater/package.h"
#include "ksupdater/packagediff.h"
#include "ksupdater/pathrules.h"
#include "ksupdater/progressmodel.h"
#include "ksupdater/updatermachine.h"

KS_LOG_CATEGORY("ksupdater.core")

// Every line of the engine begins with the state it is in.
#define ULOG_CRIT() LOG_CRIT() << LogPrefix()
#define ULOG_ERROR() LOG_ERROR() << LogPrefix()
#define ULOG_WARN() LOG_WARN() << LogPrefix()
#define ULOG_INFO() LOG_INFO() << LogPrefix()
#define ULOG_DEBUG() LOG_DEBUG() << LogPrefix()

namespace updater {

namespace {

const QString kPackagesFolder = QStringLiteral("packages");

/// Stops a worker and lets the event loop delete it: the state is often left from inside
/// one of the worker's own signals.
template<typename Worker>
void Release(QPointer<Worker> &worker, QObject *owner)
{
    // The pointer is a QPointer, so a worker that was already destroyed reads as null here and
    // needs no further work.
    if (!worker)
        return;
    Worker *released = worker;
    // The member is cleared and the owner disconnected before Abort, so signals sent by the abort
    // do not come back to the owner as a result of the state being left.
    worker = nullptr;
    released->disconnect(owner);
    released->Abort();
    released->deleteLater();
}

} // namespace

IUpdater::IUpdater(QObject *parent)
    : QObject(parent)
{
}

IUpdater::~IUpdater() = default;

IUpdater *CreateUpdater(QNetworkAccessManager *manager, QObject *parent)
{
    // The parent, if there is one, owns the new engine; without a parent the caller has to delete
    // it.
    return new Updater(manager, parent);
}

Updater::Updater(QNetworkAccessManager *manager, QObject *parent)
    : m_manager(manager)
    , m_stateName(QStringLiteral("INITIALIZING"))
{
    // Creation may yield null instead of throwing, which is why the methods below test m_package
    // before they use it.
    m_package = new (std::nothrow) Package(manager, this);
    if (m_package) {
        connect(m_package, &Package::ready, this, &Updater::packageReady);
        connect(m_package, &Package::upToDate, this, &Updater::OnNothingNewer);
        // An attempt that will be repeated is reported as checkError; the package's final failure
        // goes out as the engine's error through the next connection.
        connect(m_package, &Package::error, this, [this] { emit checkError(); });
        connect(m_package, &Package::failed, this, &IUpdater::error);
    } else {
        ULOG_CRIT() << "Failed to create package!";
    }
    setParent(parent);
    m_checkTimer.setSingleShot(true);
    // This sets the timer's length without starting it. The timer is single-shot, so it needs a
    // new start for each wait.
    SetCheckInterval(DefaultCheckInterval);

    // Entering a new wait, check, preparation or installation withdraws the "up to date" answer,
    // until a scan without differences or an older channel version sets it again.
    connect(this, &IUpdater::waiting, this, &Updater::OnInvalidateActual);
    connect(this, &IUpdater::checking, this, &Updater::OnInvalidateActual);
    connect(this, &IUpdater::prepairing, this, &Updater::OnInvalidateActual);
    connect(this, &IUpdater::installing, this, &Updater::OnInvalidateActual);

    // The machine comes last because its states use the package, the timer and the connections
    // made above. Starting it here does not yet enter a state: QStateMachine does that once
    // control is back in the event loop.
    m_machine = UpdaterMachine::Build(this);
    m_machine->start();
}

Updater::~Updater()
{
    ULOG_DEBUG() << "destroyed!";
    // The callback thread waits for the callback to return.
    delete m_callbackThread.data();
    // Deleting a null pointer does nothing, so idle workers need no test. Deleting them here
    // destroys them while the members of this class still exist; the parent's own clean-up of its
    // children would run after those are gone.
    delete m_remover.data();
    delete m_copier.data();
    delete m_downloader.data();
    delete m_scanner.data();
    delete m_package;
    m_package = nullptr;
}

QString Updater::LogPrefix() const
{
    return m_stateName + QStringLiteral(": ");
}

void Updater::SetRetryInterval(int milliseconds)
{
    // The value is kept as well as passed on, because a downloader is created anew for each
    // download and takes it from here.
    m_retryIntervalMs = milliseconds;
    if (m_package)
        m_package->SetRetryInterval(milliseconds);
}

void Updater::SetURL(const QString &url)
{
    if (!m_package) {
        ULOG_CRIT() << "Failed to set URL!";
        return;
    }
    ULOG_INFO() << "Setting URL '" << url << "'.";
    m_package->SetURL(QStringLiteral("%1/%2").arg(url, kPackagesFolder));
}

QString Updater::URL() const
{
    if (!m_package)
        return QString();
    // Undoes SetURL: the query is cut off first, since a suffix test on the full text would fail
    // with one present, and then the "/packages" ending is removed. Once the package reports its
    // index address, that ending does not match and the address is returned without its query.
    QString url = m_package->URL().section(QLatin1Char('?'), 0, 0);
    const QString suffix = QLatin1Char('/') + kPackagesFolder;
    if (url.endsWith(suffix))
        url.chop(suffix.size());
    return url;
}

void Updater::SetDownloadPath(const QString &path)
{
    ULOG_INFO() << "Setting download path '" << path << "'.";
    m_downloadPath = path;
}

QString Updater::DownloadPath() const
{
    return m_downloadPath;
}

void Updater::SetCurrentVersion(const QString &version)
{
    ULOG_INFO() << "Setting current version '" << version << "'.";
    // Two copies are needed: OnAvailableStateEnter compares this one with the channel's version,
    // and the package uses its own to detect an older channel.
    m_currentVersion = version;
    if (m_package)
        m_package->SetCurrentVersion(version);
}

QString Updater::CurrentVersion() const
{
    return m_currentVersion;
}

QString Updater::AvailableVersion() const
{
    return m_package ? m_package->VersionString() : QString();
}

bool Updater::IsActual() const
{
    return m_actual;
}

void Updater::SetCheckInterval(int seconds)
{
    ULOG_INFO() << "Setting check interval '" << seconds << "'.";
    // CheckInterval() returns the seconds as they were given; just the timer's millisecond value
    // is limited.
    m_checkInterval = seconds;
    m_checkTimer.setInterval(ProgressModel::CheckTimerIntervalMs(seconds));
}

int Updater::CheckInterval() const
{
    return m_checkInterval;
}

void Updater::SetPackageName(const QString &name)
{
    if (!m_package) {
        ULOG_CRIT() << "Failed to set package name!";
        return;
    }
    ULOG_INFO() << "Setting package name to '" << name << "'.";
    m_package->SetName(name);
}

QString Updater::PackageName() const
{
    return m_package ? m_package->Name() : QString();
}

void Updater::SetLocalPackagePath(const QString &path)
{
    ULOG_INFO() << "Setting local package path to '" << path << "'.";
    m_localPackagePath = path;
}

QString Updater::LocalPackagePath() const
{
    return m_localPackagePath;
}

void Updater::SetAppCallback(IAppCallback *callback)
{
    ULOG_INFO() << "Setting application callback to '"
                << QString::asprintf("%p", static_cast<void *>(callback)) << "'.";
    // Only the pointer is stored and this class does not delete it, so the callback object must
    // live as long as the callback thread may use it.
    m_appCallback = callback;
}

IAppCallback *Updater::AppCallback() const
{
    return m_appCallback;
}

QString Updater::PostExecPath() const
{
    if (!m_package)
        return QString();
    // The path lies in the download folder, not in the installation. "/tmp/new/" and "bin/app"
    // give "/tmp/new/bin/app"; the outer cleanPath joins doubled separators and, when the index
    // names no program, leaves the download folder itself.
    return QDir::cleanPath(
        QDir::cleanPath(m_downloadPath) + QDir::separator() + m_package->ExecutableName());
}

QString Updater::PackageXML() const
{
    return m_package ? m_package->GetPackageXML() : QString();
}

QString Updater::BackupPath() const
{
    // The backup sits beside the installation: "/opt/app" is kept as "/opt/app.old". The removing,
    // backup, clearing and restoring states all take the path from here, so they must agree on
    // this one form.
    return m_localPackagePath + QStringLiteral(".old");
}

void Updater::Check()
{
    ULOG_DEBUG() << "<<<--- CHECK";
    emit check();
}

void Updater::Wait()
{
    ULOG_DEBUG() << "<<<--- WAIT";
    emit wait();
}

void Updater::Download()
{
    ULOG_DEBUG() << "<<<--- DOWNLOAD";
    emit download();
}

void Updater::Install()
{
    ULOG_DEBUG() << "<<<--- INSTALL";
    emit install();
}

void Updater::Cancel()
{
    ULOG_DEBUG() << "<<<--- CANCEL";
    // A stopped machine does not react to signals, so in that case cancelling starts it again from
    // its initial state.
    if (m_machine->isRunning()) {
        emit cancel();
        return;
    }
    ULOG_INFO() << "Restarting state machine...";
    m_machine->start();
}

void Updater::Finish()
{
    ULOG_DEBUG() << "<<<--- FINISH";
    emit finish();
}

// Compares a folder with an index kept on disk, outside the state machine and without touching
// m_scanner. True means just that the scan has begun; the verdict follows in
// localUpdateVerificationFinished. When this returns false, that signal is not sent from here.
bool Updater::VerifyLocalUpdate(const QString &folder, const QString &indexFile)
{
    Package index(m_manager, this);
    // The name goes in before the XML because an index is searched for the package of that name.
    index.SetName(PackageName());
    if (!QFile::exists(indexFile)) {
        ULOG_ERROR() << "Update XML file not exists: " << indexFile;
        return false;
    }
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ULOG_ERROR() << "Failed to opem update XML file: " << file.fileName() << " "
                     << file.errorString();
        return false;
    }
    index.SetPackageXML(QString::fromUtf8(file.readAll()));
    // The list is copied into a member because the local package object is destroyed on return,
    // before the scan result is handled.
    m_localUpdateFiles = index.Files();
    // An empty list must stop here: IsChanged reports no difference for an empty package, and the
    // folder would then count as verified.
    if (m_localUpdateFiles.isEmpty()) {
        ULOG_ERROR() << "Update XML package is empty!";
        return false;
    }
    // A child, so an engine destroyed during the scan takes the scanner with it.
    auto *scanner = new (std::nothrow) FileScanner(folder);
    if (!scanner)
        return false;
    scanner->setParent(this);
    connect(scanner, &FileScanner::succesed, this, &Updater::OnVerifyLocalUpdateScanFinished);
    connect(scanner, &FileScanner::failed, this, &Updater::OnVerifyLocalUpdateScanFailed);
    scanner->Scan();
    return true;
}

void Updater::OnVerifyLocalUpdateScanFinished()
{
    // This scanner is not held in a member, so the sender of the signal is the way to reach its
    // files and to delete it.
    auto *scanner = qobject_cast<FileScanner *>(sender());
    // The folder has to match in both directions: a missing file and an extra one both make the
    // result false.
    const bool result =
        scanner && !PackageDiff::IsChanged(scanner->Files(), m_localUpdateFiles, LogPrefix());
    if (scanner)
        scanner->deleteLater();
    // Clearing before the signal lets a listener start the next verification from its handler
    // without losing the new list.
    m_localUpdateFiles.clear();
    emit localUpdateVerificationFinished(result);
}

void Updater::OnVerifyLocalUpdateScanFailed(int code, const QString &text)
{
    if (QObject *scanner = sender())
        scanner->deleteLater();
    ULOG_ERROR() << "File scanner failed with error " << code << ": " << text;
    m_localUpdateFiles.clear();
    emit localUpdateVerificationFinished(false);
}

void Updater::Fail(int code, const QString &text)
{
    // Emitting the error does not end the calling handler, so callers return right after Fail.
    ULOG_CRIT() << text;
    emit error(code, text);
}

void Updater::OnProgress(int current, int total)
{
    const double fraction = ProgressModel::Fraction(current, total);
    // The share of the scale is chosen by m_stateName, so this relies on OnStateEnter having
    // stored the state that the worker belongs to. The file counts come from
    // OnPreparingStateEnter.
    const int percent =
        ProgressModel::Percent(m_stateName, current, total, m_filesToCopy, m_filesToDownload);
    ULOG_DEBUG() << " done: " << int(fraction * 100) << "%,  Total done: " << percent << "%...";
    emit progress(percent);
}

void Updater::OnInvalidateActual()
{
    ULOG_DEBUG() << "Invalidating actual sign.";
    m_actual = false;
}

void Updater::OnStateEnter(const QString &state)
{
    // The name is stored first, so that the log prefix and listeners of stateChanged already see
    // the new state.
    m_stateName = state;
    ULOG_DEBUG() << "entered state.";
    emit stateChanged(state);
}

void Updater::OnStateExit(const QString &state)
{
    ULOG_DEBUG() << "exited state " << state;
}

// --- Check ----------------------------------------------------------------------------------

void Updater::OnQueryingStateEnter()
{
    if (!m_package) {
        Fail(PackageNotCreated, QStringLiteral("Package is not created!"));
        return;
    }
    m_package->Get();
}

bool Updater::StartScanner(
    const QString &path, void (Updater::*finished)(), int failureCode, const QString &failureText)
{
    // A scanner left from an earlier state is disconnected and stopped first, so its late result
    // cannot be taken for that of the new scan.
    ReleaseScanner();
    m_scanner = new (std::nothrow) FileScanner(path);
    if (!m_scanner) {
        Fail(failureCode, failureText);
        return false;
    }
    m_scanner->setParent(this);
    // The caller chooses the slot for success, which lets the check and the verification share
    // this function. The connections are made before Scan, so a signal sent early is not missed.
    connect(m_scanner, &FileScanner::succesed, this, finished);
    connect(m_scanner, &FileScanner::failed, this, &IUpdater::error);
    m_scanner->Scan();
    return true;
}

void Updater::OnScanningStateEnter()
{
    // Emptied before the scan, so a failed scan does not leave the list of an earlier check for
    // the preparation states.
    m_localFiles.clear();
    StartScanner(m_localPackagePath, &Updater::OnScanningFinished, ScannerNotCreated,
        QStringLiteral("Failed to create file scanner!"));
}

void Updater::OnScanningFinished()
{
    if (m_scanner)
        m_localFiles = m_scanner->Files();
    if (!PackageDiff::IsChanged(m_localFiles, ServerFiles(), LogPrefix())) {
        ULOG_INFO() << "No changes found in packages.";
        // Set before the signal, so a listener that asks IsActual() from its handler gets true.
        m_actual = true;
        emit packageActual();
        return;
    }
    emit packageChanged();
}

// The second way to an "up to date" answer: the package ended the query because the channel is
// older, so no scan of the installation is needed.
void Updater::OnNothingNewer()
{
    ULOG_INFO() << "The channel has no newer version.";
    m_actual = true;
    emit packageActual();
}

void Updater::OnScanningStateExit()
{
    ReleaseScanner();
}

void Updater::OnAvailableStateEnter()
{
    const QString availableVersion = AvailableVersion();
    // Getting here with equal versions means that the scan found differing files, so the
    // installation needs repair rather than a new version. The test is for inequality, not for a
    // higher number. In both cases `available` follows as the common signal.
    if (m_currentVersion != availableVersion) {
        ULOG_INFO() << QStringLiteral("New version '%1' is avalable!").arg(availableVersion);
        emit updateAvailable();
    } else {
        ULOG_INFO() << "Version is unchanged, but some files need to be updated!";
        emit updateRequered();
    }
    emit available();
}

// --- Preparation ----------------------------------------------------------------------------

void Updater::OnPreparingStateEnter()
{
    // Just the counts are kept, for the log and the progress shares; the lists themselves are
    // computed again in the copying, downloading and symlink states.
    const PackageDiff diff = PackageDiff::Compute(m_localFiles, ServerFiles());
    ULOG_INFO() << diff.toCopy.size() << " will be copied from local package.";
    ULOG_INFO() << diff.toDownload.size() << " will be downloaded from server.";
    ULOG_INFO() << diff.links.size() << " symlinks will be created.";
    ULOG_INFO() << diff.toDelete.size() << " will be deleted after update.";
    // This can happen when the installation merely has extra files. The following states then find
    // empty lists and complete at once.
    if (diff.toCopy.isEmpty() && diff.toDownload.isEmpty() && diff.links.isEmpty())
        ULOG_CRIT() << "Nothing to do!!!";
    m_filesToCopy = int(diff.toCopy.size());
    m_filesToDownload = int(diff.toDownload.size());
    m_symlinksToCreate = int(diff.links.size());
}

const FileList &Updater::ServerFiles() const
{
    // The function returns a reference, so the empty list has to outlive the call; being static,
    // it does.
    static const FileList none;
    return m_package ? m_package->Files() : none;
}

QString Updater::PathIn(const QString &root, const File &file) const
{
    return root + QDir::separator() + file.Name();
}

bool Updater::StartCopier(
    const FileList &files, const QString &from, const QString &to, void (Updater::*completed)())
{
    ReleaseCopier();
    m_copier = new (std::nothrow) common::FileCopier(this);
    if (!m_copier) {
        Fail(CopierNotCreated, QStringLiteral("Failed to create copier!"));
        return false;
    }
    // An empty list means "copy the whole folder", which is how the moving state uses this
    // function. A caller with a real list must therefore handle the empty case itself.
    if (files.isEmpty()) {
        m_copier->AddDirectory(from, to);
    } else {
        for (const File &file : files) {
            if (file.IsSymlink())
                m_copier->AddSymlink(PathIn(from, file), PathIn(to, file));
            else
                m_copier->AddFile(PathIn(from, file), PathIn(to, file));
        }
    }
    connect(m_copier, &common::FileCopier::succesed, this, completed);
    connect(m_copier, &common::FileCopier::failed, this, &IUpdater::error);
    connect(m_copier, &common::FileCopier::progress, this, &Updater::OnProgress);
    m_copier->Copy();
    return true;
}

void Updater::OnCopyingStateEnter()
{
    const FileList toCopy = PackageDiff::Compute(m_localFiles, ServerFiles()).toCopy;
    // Without this return, StartCopier would read the empty list as a request for the whole
    // installation and copy all of it into the download folder.
    if (toCopy.isEmpty()) {
        ULOG_INFO() << "No files need to be copied!";
        emit copyingComplete();
        return;
    }
    // The copier follows links on the way to its targets: one left in the download folder
    // by an earlier run could take a copy anywhere.
    for (const File &file : toCopy) {
        // For "lib/x/a.so" this looks at "lib" and "lib/x" in the download folder, not at the file
        // itself. The whole list is checked before the copier is created, so a refusal leaves
        // nothing half copied.
        const QString onTheWay = PathRules::LinkOnTheWay(m_downloadPath, file.Name());
        if (!onTheWay.isEmpty()) {
            Fail(CopierNotCreated,
                QStringLiteral("Cannot copy '%1' below the symlink '%2'!")
                    .arg(file.Name(), onTheWay));
            return;
        }
    }
    StartCopier(toCopy, m_localPackagePath, m_downloadPath, &Updater::copyingComplete);
}

void Updater::OnCopyingStateExit()
{
    ReleaseCopier();
}

void Updater::OnDownloadingStateEnter()
{
    const FileList toDownload = PackageDiff::Compute(m_localFiles, ServerFiles()).toDownload;
    if (toDownload.isEmpty()) {
        ULOG_INFO() << "No files need be download!";
        emit downloadingComplete();
        return;
    }
    ReleaseDownloader();
    m_downloader = new (std::nothrow) Downloader(m_manager, this);
    if (!m_downloader) {
        Fail(DownloaderNotCreated, QStringLiteral("Failed to create downloader!"));
        return;
    }
    // A negative value means that no interval was set, and the downloader keeps its own delay.
    if (m_retryIntervalMs >= 0)
        m_downloader->SetRetryDelay(m_retryIntervalMs);
    connect(m_downloader, &Downloader::complete, this, &Updater::downloadingComplete);
    connect(m_downloader, &Downloader::failed, this, &IUpdater::error);
    connect(m_downloader, &Downloader::progress, this, &Updater::OnProgress);
    m_downloader->SetDownloadPath(m_downloadPath);
    // The package needs no test here: without one, ServerFiles() is empty and the handler has
    // already returned above.
    m_downloader->SetURL(m_package->DownloadURL());
    m_downloader->SetFiles(toDownload);
    m_downloader->Start();
}

void Updater::OnDownloadingStateExit()
{
    // Listeners see the abort of downloads still running as one more error.
    if (m_downloader)
        m_downloader->Abort();
    // Release disconnects this object before it aborts, so the abort above has to come first for
    // its error to be heard.
    ReleaseDownloader();
}

void Updater::OnCreatingSymlinksStateEnter()
{
    const FileList links = PackageDiff::Compute(m_localFiles, ServerFiles()).links;
    if (links.isEmpty()) {
        ULOG_INFO() << "No symlinks to be created!";
        emit creatingSymlinksComplete();
        return;
    }
    // The links are created directly in this handler, without a worker, so the matching exit
    // handler has nothing to release.
    const InstallSteps::Outcome outcome =
        InstallSteps::CreateSymlinks(links, m_downloadPath, LogPrefix());
    if (!outcome.ok()) {
        emit error(outcome.code, outcome.text);
        return;
    }
    emit creatingSymlinksComplete();
}

void Updater::OnCreatingSymlinksStateExit() { }

void Updater::OnVerificationStateEnter()
{
    // Scans the newly assembled tree in the download folder, not the installation.
    StartScanner(m_downloadPath, &Updater::OnVerificationScanFinished, ScannerNotCreated,
        QStringLiteral("Failed to create verification file scanner!"));
}

void Updater::OnVerificationScanFinished()
{
    const FileList scanned = m_scanner ? m_scanner->Files() : FileList();
    // The comparison is with the complete server list, not just with what was downloaded, so a
    // wrong copy, a missing link or a file left over from an earlier run also fails the
    // verification.
    if (PackageDiff::IsChanged(scanned, ServerFiles(), LogPrefix())) {
        emit error(VerificationFailed, QStringLiteral("Verification failed"));
        return;
    }
    ULOG_INFO() << "Verification successfully completed.";
    emit verificationComplete();
}

void Updater::OnVerificationStateExit()
{
    ReleaseScanner();
}

// --- Installation ---------------------------------------------------------------------------

void Updater::OnAppCallbackStateEnter()
{
    ReleaseCallback();
    m_callbackThread = new (std::nothrow) updater::AppCallback(this);
    if (!m_callbackThread) {
        ULOG_CRIT() << "Failed to create application callback thread!";
        emit error(CallbackFailed, QStringLiteral("Application callback failed!"));
        return;
    }
    connect(m_callbackThread, &AppCallback::result, this, &Updater::OnAppCallbackResult);
    // The callback and both paths are handed over before the thread starts, so it does not run
    // with values still being set.
    m_callbackThread->SetCallback(m_appCallback);
    m_callbackThread->SetDownloadPath(m_downloadPath);
    m_callbackThread->SetLocalPackagePath(m_localPackagePath);
    m_callbackThread->start(QThread::InheritPriority);
}

void Updater::OnAppCallbackResult(int code)
{
    if (code == 0) {
        emit appcallbackComplete();
        return;
    }
    // The application's own non-zero code is passed on unchanged as the error code.
    emit error(code, QStringLiteral("Application callback failed!"));
}

void Updater::OnAppCallbackStateExit()
{
    ReleaseCallback();
}

void Updater::RemoveFolder(const QString &folder, void (Updater::*completed)())
{
    // A missing folder counts as removed: the completion signal is sent at once, from inside the
    // enter handler, and no remover is created. This is the normal case when no backup exists yet.
    if (!QDir(folder).exists()) {
        ULOG_DEBUG() << QStringLiteral("Nothing to remove in '%1'!").arg(folder);
        emit(this->*completed)();
        return;
    }
    ReleaseRemover();
    m_remover = new (std::nothrow) common::FileRemover(this);
    if (!m_remover) {
        Fail(RemoverNotCreated, QStringLiteral("Failed to create remover!"));
        return;
    }
    m_remover->AddDirectory(folder);
    connect(m_remover, &common::FileRemover::succesed, this, completed);
    connect(m_remover, &common::FileRemover::failed, this, &IUpdater::error);
    connect(m_remover, &common::FileRemover::progress, this, &Updater::OnProgress);
    m_remover->Remove();
}

void Updater::OnBackupRemovingStateEnter()
{
    RemoveFolder(BackupPath(), &Updater::backupRemovingComplete);
}

void Updater::OnBackupRemovingStateExit()
{
    ReleaseRemover();
}

void Updater::OnBackupingStateEnter()
{
    // Runs to its end inside the handler; a failure is reported with the step's own code and text.
    const InstallSteps::Outcome outcome =
        InstallSteps::Backup(m_localPackagePath, BackupPath(), LogPrefix());
    if (!outcome.ok()) {
        emit error(outcome.code, outcome.text);
        return;
    }
    emit backupingComplete();
}

void Updater::OnBackupingStateExit() { }

void Updater::OnMovingStateEnter()
{
    // The empty list makes StartCopier take the whole download folder, so the verified tree is
    // copied as it stands, without consulting the plan again.
    StartCopier(FileList(), m_downloadPath, m_localPackagePath, &Updater::movingComplete);
}

void Updater::OnMovingStateExit()
{
    ReleaseCopier();
}

void Updater::OnBackupClearingStateEnter()
{
    // The same folder as in the backup-removing state, but with a different completion signal.
    // After this, the previous version can no longer be restored.
    RemoveFolder(BackupPath(), &Updater::backupClearingComplete);
}

void Updater::OnBackupClearingStateExit()
{
    // A backup folder that is already gone brings no progress from a remover, so the closing 100
    // is sent here whenever the state is left.
    emit progress(100);
    ReleaseRemover();
}

void Updater::OnRevertingStateEnter()
{
    // Removes the installation folder with whatever the failed attempt wrote there, which clears
    // the place for the backup.
    RemoveFolder(m_localPackagePath, &Updater::revertingComplete);
}

void Updater::OnRevertingStateExit()
{
    ReleaseRemover();
}

void Updater::OnRestoringStateEnter()
{
    const InstallSteps::Outcome outcome =
        InstallSteps::Restore(BackupPath(), m_localPackagePath, LogPrefix());
    // The outcome is not tested: even when the old version is back in place, the update itself has
    // failed, so this state ends with an error in both cases.
    emit error(outcome.code, outcome.text);
}

void Updater::OnRestoringStateExit() { }

// --- Workers --------------------------------------------------------------------------------

void Updater::ReleaseScanner()
{
    Release(m_scanner, this);
}

void Updater::ReleaseCopier()
{
    Release(m_copier, this);
}

void Updater::ReleaseRemover()
{
    Release(m_remover, this);
}

void Updater::ReleaseDownloader()
{
    Release(m_downloader, this);
}

void Updater::ReleaseCallback()
{
    if (!m_callbackThread)
        return;
    // Unlike the other workers, the thread is deleted at once and not through the event loop. The
    // member is cleared and the signals are disconnected first, so a result emitted during the
    // wait does not reach OnAppCallbackResult.
    updater::AppCallback *thread = m_callbackThread;
    m_callbackThread = nullptr;
    thread->disconnect(this);
    // Waits for the callback to return; it may still be stopping other programs.
    delete thread;
}

} // namespace updater

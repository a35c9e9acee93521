// The engine's removal side: the replaced version, the data folder, the uninstall rerun
// from a temporary copy and the uninstallation itself.
#include "core/installer.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QThread>

#include "common/logger/logger.h"
#include "common/shell/filehelper.h"
#include "common/shell/shell.h"
#include "core/texts.h"
#include "desktop/registrysettings.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

using texts::Tr;

namespace {

/// Marks the temporary folder of the uninstall rerun, the only program folder that the
/// rerun removes after it has exited.
const QString kUninstallCopyMarker = QStringLiteral(".uninstall-copy");

int Share(bool installing, bool application)
{
    if (installing)
        return 5;
    return application ? 80 : 20;
}

} // namespace

bool Installer::RemoveFolder(
    const QString &folder, const QStringList &files, const QStringList &dirs, bool application)
{
    const bool installing = m_mode == ModeInstall;
    bool ok = true;
    if (QFileInfo::exists(folder)) {
        if (application)
            SetStatus(installing ? Tr("Удаление файлов предыдущей версии программы...")
                                 : Tr("Удаление файлов программы..."));
        else
            SetStatus(installing ? Tr("Удаление данных предыдущей установки...")
                                 : Tr("Удаление пользовательских данных..."));
        common::FileHelper helper(folder);
        for (const QString &dir : dirs)
            helper.AppendDir(dir);
        helper.AppendFiles(files);
        // Queued: the worker need not wait for the progress to be drawn.
        connect(&helper, &common::FileHelper::progress, this,
            application ? &Installer::OnApplicationRemoveProgress
                        : &Installer::OnDataRemoveProgress,
            Qt::QueuedConnection);
        connect(&helper, &common::FileHelper::failed, this, &Installer::OnRemoveFailed,
            Qt::QueuedConnection);
        ok = helper.Remove();
        if (!ok)
            LOG_ERROR() << "Failed to remove path '" << folder << "'...";
    }
    (application ? m_appRemovalPart : m_dataRemovalPart) = Share(installing, application);
    EmitProgress();
    return ok;
}

void Installer::RemoveKS2Application()
{
    const InstallPaths paths = Paths();
    RemoveFolder(
        paths.AppPath(), { paths.LegacySettingsFile() }, { paths.UninstallerFolder() }, true);
}

void Installer::RemoveKS2UserData()
{
    if (m_importUserData && !m_removeUserData) {
        m_dataRemovalPart = Share(m_mode == ModeInstall, false);
        EmitProgress();
        return;
    }
    RemoveFolder(TargetDataPath(), {}, {}, false);
}

void Installer::OnApplicationRemoveProgress(const QString &file, quint64 current, quint64 total)
{
    LOG_DEBUG() << "Removing app path '" << file << "'...";
    if (total == 0)
        return;
    const int percent = int(double(current) / double(total) * 100.0);
    m_appRemovalPart = Share(m_mode == ModeInstall, true) * qBound(0, percent, 100) / 100;
    EmitProgress();
}

void Installer::OnDataRemoveProgress(const QString &file, quint64 current, quint64 total)
{
    LOG_DEBUG() << "Removing data path '" << file << "'...";
    if (total == 0)
        return;
    const int percent = int(double(current) / double(total) * 100.0);
    m_dataRemovalPart = Share(m_mode == ModeInstall, false) * qBound(0, percent, 100) / 100;
    EmitProgress();
}

void Installer::OnRemoveFailed(const QString &file)
{
    LOG_ERROR() << "Failed to remove '" << file << "'";
}

QStringList Installer::UninstallFiles() const
{
    const QString folder = QFileInfo(m_programPath).absolutePath();
    const QDir base(folder);
    QStringList files;
    for (const QString &module : common::Shell::ProcessModules(folder + QLatin1Char('/')))
        files.append(base.relativeFilePath(module));
    if (!files.contains(base.relativeFilePath(m_programPath)))
        files.prepend(base.relativeFilePath(m_programPath));
    for (const char *sub : { "iconengines", "imageformats", "platforms", "sqldrivers" })
        for (const QString &file : common::Shell::ScanFiles(base.filePath(QLatin1String(sub)), {}))
            files.append(base.relativeFilePath(file));
    return files;
}

bool Installer::PrepareUninstall()
{
    LOG_NOTICE() << "Prepare uninstall...";
    Q_EMIT silent();
    m_uninstallCopyPath = common::Shell::TempPath();
    LOG_DEBUG() << "Copy uninstall files to '" << m_uninstallCopyPath << "'...";
    bool copied = !m_uninstallCopyPath.isEmpty() &&
        common::Shell::Copy(
            UninstallFiles(), QFileInfo(m_programPath).absolutePath(), m_uninstallCopyPath, true);
    if (copied) {
        QSaveFile marker(m_uninstallCopyPath + QLatin1Char('/') + kUninstallCopyMarker);
        copied = marker.open(QIODevice::WriteOnly) && marker.commit();
    }
    m_succeeded = copied;
    if (!copied)
        LOG_CRIT() << "Prepare uninstall failed!";
    Q_EMIT finished();
    return copied;
}

bool Installer::RunUninstall()
{
    const QString path = QDir::toNativeSeparators(m_uninstallCopyPath) + QLatin1Char('/') +
        QFileInfo(m_programPath).fileName();
    LOG_DEBUG() << "Starting uninstall '" << path << "'...";
    return StartProcess(path, { QStringLiteral("--uninstall") });
}

bool Installer::Uninstall()
{
    if (m_worker) {
        LOG_ERROR() << "Uninstallation process already started!";
        return false;
    }
    if (m_mode != ModeUninstall) {
        LOG_CRIT() << "Inavlid uninstall mode=" << m_mode;
        Q_EMIT abort();
        return false;
    }
    m_worker.reset(QThread::create([this]() { DoUninstall(); }));
    m_worker->setObjectName(QStringLiteral("UninstallThread"));
    m_worker->start(QThread::InheritPriority);
    return true;
}

void Installer::DoUninstall()
{
    m_extractionPart = 0;
    m_dataRemovalPart = 0;
    m_appRemovalPart = 0;
    SetStatus(Tr("Подготовка к удалению программы..."));
    {
        const desktop::RegistrySettings registry(RegistryRoot());
        const QString key = UninstallRegistryKey();
        // Only a folder that the installer made is removed, whatever the entry names.
        const QString location =
            registry.value(key + QStringLiteral("/InstallLocation")).toString();
        if (QFileInfo(location).isDir() && InstallPaths::IsMarkedCreated(location))
            SetInstallPath(location);
        else if (!location.isEmpty())
            LOG_WARN() << "Uninstall location '" << location << "' was not made by the installer";
        const QString startFolder = registry.value(key + QStringLiteral("/StartFolder")).toString();
        if (QFileInfo(startFolder).isDir())
            SetStartMenuPath(startFolder);
    }
    if (!StopRunnedProcesses())
        return;
    SetRunOnSystemStart(false);
    Registration registration = MakeRegistration();
    registration.InstallStartOnSystemStart();
    RemoveKS2Application();
    RemoveKS2UserData();
    registration.RemoveShortcuts();
    registration.RemoveRegistrations();
    RemoveEmptyInstallFolders();
    m_succeeded = true;
    Q_EMIT uninstallFinished(Tr("Программа %1 удалена с вашего компьютера.").arg(ProductName()));
}

void Installer::RemoveEmptyInstallFolders()
{
    const QString folder = m_installPath;
    QDir dir(folder);
    const QStringList left = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (left == QStringList { InstallPaths::CreatedMarkerName() })
        dir.remove(InstallPaths::CreatedMarkerName());
    if (QDir().rmdir(folder))
        QDir().rmdir(QFileInfo(folder).absolutePath());
}

void Installer::AutoRemove()
{
    LOG_DEBUG() << "AutoRemove()";
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_programPath).absolutePath());
    // Only the temporary copy of the uninstall rerun goes; never a folder the installer
    // was merely started from.
    if (!QFileInfo::exists(folder + QLatin1Char('/') + kUninstallCopyMarker)) {
        LOG_NOTICE() << "Not removing '" << folder << "': not an uninstall copy";
        return;
    }
    common::Shell::RemoveAfterExit(folder);
}

} // namespace ks::installer

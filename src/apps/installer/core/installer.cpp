#include "core/installer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/version/version.h"
#include "core/earliergeneration.h"
#include "core/instancemarkers.h"
#include "core/product.h"
#include "core/texts.h"
#include "desktop/registrysettings.h"
#include "desktop/specialfolders.h"
#include "ksarchiver/archiver.h"

KS_LOG_CATEGORY("installer.core")

namespace ks::installer {

using texts::Tr;

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

Installer::Installer(QObject *parent)
    : IInstaller(parent)
    , m_installPath(InstallPaths::DefaultInstallPath())
    , m_startMenuPath(Native(
          desktop::SpecialFolders::Applications() + QLatin1Char('/') + product::CompanyName()))
    , m_clientLock(std::make_unique<ClientLock>())
    , m_programPath(QCoreApplication::applicationFilePath())
    , m_channel(product::ReleaseChannel())
    , m_allowedExtensionIds(product::AllowedExtensionIds())
    , m_closeQuestion([](const QString &) { return 0; })
{
    m_installFolderCreated = !QFileInfo::exists(m_installPath);
    QString system = common::Shell::LocaleName();
    system.replace(QLatin1Char('-'), QLatin1Char('_'));
    LOG_DEBUG() << "System language: " << system;
    QString language = system;
    if (FindInstallation(nullptr, nullptr, nullptr)) {
        language = QSettings(SettingsFilePath(), QSettings::IniFormat)
                       .value(QStringLiteral("Language"), system)
                       .toString();
        LOG_DEBUG() << "Previous installation language: " << language;
    }
    m_locale = QLocale(language);
    connect(this, &Installer::askForCloseApplications, this, &Installer::OnAskForCloseApplications,
        Qt::BlockingQueuedConnection);
    connect(this, &Installer::retiredRemoved, this, &Installer::OnRetiredRemoved);
}

Installer::~Installer()
{
    for (auto *thread : { m_worker.get(), m_retiredRemover.get() })
        if (thread)
            thread->wait();
    m_archiver.reset();
}

QString Installer::CompanyName() const
{
    return product::CompanyName();
}

QString Installer::ApplicationName() const
{
    return product::ApplicationName();
}

QString Installer::BrandName() const
{
    return product::BrandName();
}

QString Installer::ProductName() const
{
    return ApplicationName() + QLatin1Char(' ') + BrandName();
}

QString Installer::ProductFullName() const
{
    return ProductName() + QLatin1Char(' ') + product::Version();
}

QString Installer::HomePageUrl() const
{
    return product::HomePage();
}

QString Installer::TargetAppPath() const
{
    return Paths().AppPath();
}

QString Installer::TargetDataPath() const
{
    return Paths().DataPath();
}

QString Installer::TargetAppExecutable() const
{
    return ClientExecutable();
}

QString Installer::ClientExecutable() const
{
    return Paths().ClientExecutable();
}

QString Installer::WatchdogExecutable() const
{
    return Paths().WatchdogExecutable();
}

QString Installer::UpdaterExecutable() const
{
    return Paths().UpdaterExecutable();
}

QString Installer::SettingsFilePath() const
{
    return Paths().SettingsFile();
}

QString Installer::UserConfigFilePath() const
{
    return Paths().UserConfigFile();
}

QString Installer::LegacySettingsFilePath() const
{
    return Paths().LegacySettingsFile();
}

QString Installer::RegistryRoot() const
{
    return product::RegistryRoot();
}

QString Installer::UninstallRegistryKey() const
{
    return Registration::UninstallRegistryKey();
}

QString Installer::CompanyRegistryKey() const
{
    return Registration::CompanyRegistryKey();
}

bool Installer::IsQuickLaunchAvailable() const
{
    return common::Shell::IsQuickLaunchAvailable();
}

bool Installer::IsRunning() const
{
    // The unpacking runs on the archiver's pool, between the two threads.
    return (m_worker && m_worker->isRunning()) || (m_archiver && m_archiver->IsRunning()) ||
        (m_retiredRemover && m_retiredRemover->isRunning());
}

void Installer::SetInstallPath(const QString &path)
{
    m_installPath = Native(path);
    m_installFolderCreated = !QFileInfo::exists(m_installPath);
}

void Installer::SetStartMenuPath(const QString &path)
{
    m_startMenuPath = Native(path);
}

void Installer::SetProgramPath(const QString &path)
{
    m_programPath = path;
}

QString Installer::PackagePath() const
{
    if (!m_packagePath.isEmpty())
        return Native(m_packagePath);
    return Native(
        QFileInfo(m_programPath).absolutePath() + QLatin1Char('/') + product::PackageFileName());
}

Registration Installer::MakeRegistration()
{
    Registration::Choices choices;
    choices.startMenuPath = m_startMenuPath;
    choices.desktopShortcut = m_desktopShortcut;
    choices.startMenuShortcut = m_startMenuShortcut;
    choices.runOnSystemStart = m_runOnSystemStart;
    choices.installChromeEx = m_installChromeEx;
    choices.useSoftwareRenderer = m_useSoftwareRenderer;
    choices.locale = m_locale;
    choices.useProxy = m_useProxy;
    choices.proxyHost = m_proxyHost;
    choices.proxyPort = m_proxyPort;
    choices.useProxyAuth = m_useProxyAuth;
    choices.proxyLogin = m_proxyLogin;
    choices.proxyPassword = m_proxyPassword;
    choices.channel = m_channel;
    choices.allowedExtensionIds = m_allowedExtensionIds;
    return Registration(Paths(), choices, [this](const QString &text) { Q_EMIT status(text); });
}

void Installer::SetStatus(const QString &text)
{
    LOG_INFO() << text;
    Q_EMIT status(text);
}

void Installer::EmitProgress()
{
    Q_EMIT progress(m_appRemovalPart + m_dataRemovalPart + m_extractionPart);
}

bool Installer::StartProcess(
    const QString &program, const QStringList &arguments, const QString &workingDir)
{
    const QString folder =
        workingDir.isEmpty() ? QFileInfo(program).absolutePath() : Native(workingDir);
    LOG_DEBUG() << "Starting " << program << " '" << arguments.join(QLatin1Char(' '))
                << "', workDir='" << folder << "'";
    if (!common::Shell::ProcessStartDetached(program, arguments, folder)) {
        LOG_ERROR() << "Failed to start '" << program << "'!";
        return false;
    }
    return true;
}

bool Installer::FindInstallation(
    QString *version, QString *location, QString *uninstallString) const
{
    const desktop::RegistrySettings registry(product::RegistryRoot());
    const QString key = UninstallRegistryKey();
    const QString command = registry.value(key + QStringLiteral("/UninstallString")).toString();
    if (command.isEmpty())
        return false;
    if (uninstallString)
        *uninstallString = command;
    if (location)
        *location = registry.value(key + QStringLiteral("/InstallLocation")).toString();
    if (version)
        *version = registry.value(key + QStringLiteral("/DisplayVersion")).toString();
    return true;
}

int Installer::DetectMode()
{
    LOG_DEBUG() << "default install path: '" << m_installPath << "'.";
    LOG_DEBUG() << "start menu path: '" << m_startMenuPath << "'.";
    LOG_DEBUG() << "desktop path: '" << desktop::SpecialFolders::Desktop() << "'.";
    LOG_DEBUG() << "TargetAppPath: '" << TargetAppPath() << "'.";
    LOG_DEBUG() << "TargetDataPath: '" << TargetDataPath() << "'.";
    QString ks1Location;
    if (EarlierGeneration::Find(&ks1Location, nullptr))
        LOG_DEBUG() << "Kavro Solvek v1 is installed at: '" << ks1Location << "'.";
    QString version;
    QString location;
    QString uninstallString;
    if (!FindInstallation(&version, &location, &uninstallString))
        return ModeInstall;
    LOG_DEBUG() << "Z.EROROV v" << version << " is installed at: '" << location << "'.";
    // The registered uninstaller is the installer copied into the application folder.
    const QString programFolder =
        Native(QFileInfo(m_programPath).absolutePath()) + QLatin1Char('/');
    if (QDir::toNativeSeparators(uninstallString).contains(programFolder))
        return ModePrepareUninstall;
    return m_uninstallMode ? ModeUninstall : ModeInstall;
}

bool Installer::Start()
{
    if (m_mode != ModeNone) {
        LOG_CRIT() << "Already started!";
        return false;
    }
    m_mode = DetectMode();
    switch (m_mode) {
    case ModeInstall:
        Q_EMIT install();
        break;
    case ModeUninstall:
        Q_EMIT uninstall();
        break;
    case ModePrepareUninstall:
        PrepareUninstall();
        break;
    default:
        Q_EMIT failed(-1, Tr("Неизвестный режим установки!"));
        break;
    }
    return true;
}

bool Installer::Install()
{
    if (m_worker) {
        LOG_ERROR() << "Installation process already started!";
        return false;
    }
    if (m_mode != ModeInstall) {
        LOG_CRIT() << "Inavlid install mode=" << m_mode;
        Q_EMIT abort();
        return false;
    }
    m_archiver = QSharedPointer<archiver::Archiver>::create(this, true);
    m_archiver->SetAbortOnErrors(true);
    connect(m_archiver.get(), &archiver::Archiver::started, this, &Installer::OnExtractionStarted);
    connect(
        m_archiver.get(), &archiver::Archiver::skip, this, &Installer::OnExtractionFileStkipped);
    connect(
        m_archiver.get(), &archiver::Archiver::progress, this, &Installer::OnExtractionProgress);
    connect(
        m_archiver.get(), &archiver::Archiver::finished, this, &Installer::OnExtractionFinished);
    m_worker.reset(QThread::create([this]() { DoInstall(); }));
    m_worker->setObjectName(QStringLiteral("InstallThread"));
    m_worker->start(QThread::InheritPriority);
    return true;
}

void Installer::DoInstall()
{
    m_extractionPart = 0;
    m_dataRemovalPart = 0;
    m_appRemovalPart = 0;
    int code = 0;
    if (!CheckPreviousInstallations(&code)) {
        Q_EMIT failed(
            code, Tr("Уже установлена такая же или более новая версия %1").arg(ProductName()));
        return;
    }
    QString ks1Location;
    if (m_importUserData && EarlierGeneration::Find(&ks1Location, nullptr)) {
        SetStatus(Tr("Импорт данных предыдущей установки..."));
        EarlierGeneration::CopyAddressBook(ks1Location, TargetDataPath());
    }
    LOG_DEBUG() << "UninstallKS1()";
    QString ks1Uninstaller;
    if (EarlierGeneration::Find(nullptr, &ks1Uninstaller)) {
        SetStatus(Tr("Удаление предыдущей версии программы..."));
        EarlierGeneration::RunUninstaller(ks1Uninstaller);
    } else {
        LOG_DEBUG() << "UninstallKS1(): KS1 not found!";
    }
    if (!StopRunnedProcesses())
        return;
    // The installed version stays whole until the new one has been unpacked beside it.
    bool started = false;
    QMetaObject::invokeMethod(
        this, [this, &started]() { started = Extract(); }, Qt::BlockingQueuedConnection);
    Q_UNUSED(started)
}

bool Installer::CheckPreviousInstallations(int *code)
{
    SetStatus(Tr("Проверка установленной версии..."));
    *code = 0;
    QString installed;
    if (!FindInstallation(&installed, nullptr, nullptr))
        return true;
    m_previousInstallationFound = true;
    const common::Version current(product::Version());
    const common::Version found(installed);
    if (found >= current) {
        if (m_channel.isEmpty() || m_channel == QLatin1String("production")) {
            *code = found > current ? 4 : 3;
            LOG_WARN() << "Установлена версия Z.EROROV: " << installed;
            return false;
        }
        LOG_WARN() << "Allow install over same or newer Z.EROROV version " << installed
                   << " for non-production channel '" << m_channel << "'.";
    }
    return true;
}

bool Installer::Extract()
{
    SetStatus(Tr("Подготовка к установке..."));
    const InstallPaths paths = Paths();
    // A staging folder left by an interrupted run is ours to replace.
    QDir(paths.StagingPath()).removeRecursively();
    if (m_installFolderCreated)
        InstallPaths::MarkCreated(paths.InstallPath());
    if (!m_archiver->Extract(PackagePath(), paths.StagingPath(), QString())) {
        LOG_CRIT() << "Extraction failed to start!";
        Q_EMIT failed(-1, texts::CopyFailed());
        return false;
    }
    return true;
}

void Installer::OnExtractionStarted()
{
    LOG_DEBUG() << "OnExtractionStarted()";
    SetStatus(Tr("Копирование файлов..."));
}

void Installer::OnExtractionFileStkipped(const QString &fileName)
{
    LOG_ERROR() << "Extraction of file '" << fileName << "' failed!";
}

void Installer::OnExtractionProgress(quint64 current, quint64 total)
{
    LOG_DEBUG() << "OnExtractionProgress(): current=" << current << ", total=" << total << ".";
    if (total == 0)
        return;
    m_installedBytes = total;
    const int percent = int(double(current) / double(total) * 100.0);
    m_extractionPart = qBound(0, percent, 100) * 90 / 100;
    EmitProgress();
}

void Installer::OnExtractionFinished(int result)
{
    LOG_DEBUG() << "OnExtractionFinished(): result=" << result << ".\n.\n.\n.";
    if (result != 0) {
        QDir(Paths().StagingPath()).removeRecursively();
        Q_EMIT failed(result, texts::CopyFailed());
        return;
    }
    SwapInStagedVersion();
}

void Installer::SwapInStagedVersion()
{
    const InstallPaths paths = Paths();
    QDir(paths.RetiredPath()).removeRecursively();
    const bool hadVersion = QFileInfo::exists(paths.AppPath());
    if (hadVersion && !QDir().rename(paths.AppPath(), paths.RetiredPath())) {
        LOG_CRIT() << "Can't move the installed version aside: '" << paths.AppPath() << "'";
        QDir(paths.StagingPath()).removeRecursively();
        Q_EMIT failed(-1, texts::CopyFailed());
        return;
    }
    if (!QDir().rename(paths.StagingPath(), paths.AppPath())) {
        LOG_CRIT() << "Can't move the new version into '" << paths.AppPath() << "'";
        if (hadVersion)
            QDir().rename(paths.RetiredPath(), paths.AppPath());
        QDir(paths.StagingPath()).removeRecursively();
        Q_EMIT failed(-1, texts::CopyFailed());
        return;
    }
    // The package's programs must be runnable whatever modes the archive recorded.
    for (const QString &program : { paths.ClientExecutable(), paths.WatchdogExecutable(),
             paths.UpdaterExecutable(), paths.BrowserHostExecutable() })
        if (QFileInfo::exists(program))
            QFile::setPermissions(program,
                QFile::permissions(program) | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup |
                    QFile::ExeOther);
    m_retiredRemover.reset(QThread::create([this, paths]() {
        RemoveFolder(paths.RetiredPath(), { paths.LegacySettingsFile() },
            { paths.UninstallerFolder() }, true);
        RemoveKS2UserData();
        Q_EMIT retiredRemoved();
    }));
    m_retiredRemover->setObjectName(QStringLiteral("RemovalThread"));
    m_retiredRemover->start(QThread::InheritPriority);
}

void Installer::OnRetiredRemoved()
{
    RegisterInstallation();
}

void Installer::RegisterInstallation()
{
    Registration registration = MakeRegistration();
    registration.CreateShortcuts();
    registration.RegisterCallLinks();
    registration.InstallChromeNativeHost();
    registration.InstallChromeExtension();
    registration.InstallStartOnSystemStart();
    m_installedBytes = registration.SaveUninstall(m_programPath, m_installedBytes);
    registration.SaveSettings();
    registration.SetUpdaterServerURL();
    m_succeeded = true;
    // The client may start again.
    m_clientLock.reset();
    SetStatus(Tr("Установка успешно завершена!"));
    Q_EMIT finished();
}

bool Installer::Finish()
{
    switch (m_mode) {
    case ModeInstall:
        if (m_succeeded && m_runAfterInstall)
            RunProgram();
        break;
    case ModePrepareUninstall:
        if (m_succeeded)
            RunUninstall();
        break;
    case ModeUninstall:
        if (m_autoRemove)
            AutoRemove();
        break;
    default:
        break;
    }
    return true;
}

void Installer::RunProgram()
{
    LOG_DEBUG() << "Starting '" << TargetAppExecutable() << "'...";
    StartProcess(TargetAppExecutable(), {});
}

} // namespace ks::installer

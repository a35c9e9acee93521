#include "settings/launcher/launcher.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <utility>

#include "common/http/tlstrust.h"
#include "common/logger/l4cpplogger.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "ksidentity/identity.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launchcontext.h"
#include "settings/launcher/launchprofiler.h"
#include "settings/migrations/migratesettings.h"
#include "settings/network/network.h"

KS_LOG_CATEGORY("settings.launcher");

// The library's compiled-in resource bundles: the configuration and the migration scripts.
static void initSettingsResources()
{
    Q_INIT_RESOURCE(kssettings_config);
    Q_INIT_RESOURCE(kssettings_migrations);
}

namespace {

const QString kSettingsApplicationName = QStringLiteral(KS_PRODUCT_NAME);
const QString kSettingsOrganizationName = QStringLiteral(KS_COMPANY_NAME);
const QString kDefaultLogFileName = QStringLiteral("kavro-solvek.log");
const QString kMainLogFileName = QStringLiteral("ks_main.log");
const QString kDefaultCategory = QStringLiteral("QT");

const int kMaxLogSizeMb = 1024;
const int kMaxLogBackups = 4;
const quint64 kMebibyte = 1048576;

bool g_restarted = false;

LaunchContext *context()
{
    return LaunchContext::current();
}

} // namespace

Launcher::Launcher() = default;

Launcher::~Launcher() = default;

void Launcher::setApplicationName(const QString &name)
{
    m_applicationName = name;
}

void Launcher::setOptionsStep(OptionsStep step)
{
    m_optionsStep = std::move(step);
}

void Launcher::setApplicationFactory(ApplicationFactory factory)
{
    m_applicationFactory = std::move(factory);
}

int Launcher::execute(RunStep runStep)
{
    if (!run()) {
        LOG_WARN() << "Launcher: a launcher already runs in this process";
        return EXIT_FAILURE;
    }

    int result = 0;
    {
        const auto step = LaunchProfiler::start(QStringLiteral("execute"));
        result = runStep(context()->application());
    }
    runStep = nullptr;

    context()->setApplication(nullptr);

    // Walk a copy: a step that queues another must not disturb the walk.
    const QList<PostProcessStep> steps = std::exchange(m_postProcessSteps, {});
    for (const PostProcessStep &postProcess : steps)
        postProcess();

    cleanup();
    return result;
}

bool Launcher::run()
{
    if (context())
        return false;

    LaunchProfiler::initialize();
    const auto bootstrap = LaunchProfiler::start(QStringLiteral("bootstrap"));

    LaunchContext::setCurrent(new LaunchContext(this));

    {
        const auto step = LaunchProfiler::start(QStringLiteral("init core resources"));
        initResources();
    }
    {
        const auto step = LaunchProfiler::start(QStringLiteral("load default config"));
        auto *config = new Config;
        context()->setConfig(config);
        config->loadDefault();
        config->setApplicationKey(m_applicationName);
    }
    {
        const auto step = LaunchProfiler::start(QStringLiteral("create app"));
        context()->setApplication(m_applicationFactory());
    }
    parseArguments();
    {
        const auto step = LaunchProfiler::start(QStringLiteral("load user config"));
        config()->loadUser();
    }
    {
        const auto step = LaunchProfiler::start(QStringLiteral("make directories"));
        config()->path()->makeDirectories();
    }
    setupLogger();
    writeBanner();
    {
        const auto step = LaunchProfiler::start(QStringLiteral("migrate settings"));
        migrateSettings();
    }
    {
        const auto step = LaunchProfiler::start(QStringLiteral("load settings"));
        loadSettings();
    }
    {
        const auto step = LaunchProfiler::start(QStringLiteral("setup network"));
        setupNetwork();
    }
    return true;
}

void Launcher::initResources()
{
    initSettingsResources();
}

void Launcher::parseArguments()
{
    const auto step = LaunchProfiler::start(QStringLiteral("parse arguments"));
    auto *parser = new QCommandLineParser;
    context()->setParser(parser);
    if (!m_optionsStep)
        return;
    parser->addHelpOption();
    parser->addVersionOption();
    parser->addOptions(m_optionsStep());
    // Answers help and version, and rejects unknown options, by ending the process.
    parser->process(QCoreApplication::arguments());
}

void Launcher::setupLogger()
{
    const auto step = LaunchProfiler::start(QStringLiteral("setup logger"));

    if (common::logger::ILogger *log4cpp = common::logger::GetLog4cpp())
        common::logger::SetLogger(log4cpp);
    common::logger::ILogger *logger = common::logger::GetLogger();
    if (!logger)
        return;

    Config *configuration = config();
    const AppConfig *app = configuration->app();
    const LogConfig *log = configuration->log();
    const QDir logs(configuration->path()->logs());

    const bool position = log->value(QStringLiteral("position"), false).toBool();
    const LogRotation rotation = logRotation(log->value(QStringLiteral("maxSizeMb")));
    QString fileName = app ? app->logFileName() : QString();
    if (fileName.isEmpty())
        fileName = log->value(QStringLiteral("fileName"), kDefaultLogFileName).toString();
    const QString configFile = log->value(QStringLiteral("config")).toString();
    const QString defaultCategory =
        log->value(QStringLiteral("defaultCategory"), kDefaultCategory).toString();
    const QString format = log->value(QStringLiteral("format")).toString();
    const int level = logLevel(log->value(QStringLiteral("level")));

    const int appenders = common::logger::l4cpp::Logger::Console |
        common::logger::l4cpp::Logger::DebuggerOutput | common::logger::l4cpp::Logger::RollingFile;
    int layoutFlags = common::logger::l4cpp::Logger::UsePatternLayout;
    if (position)
        layoutFlags |= common::logger::l4cpp::Logger::SourcePosition;

    logger->Configure(level, appenders, layoutFlags, format, defaultCategory,
        logs.filePath(configFile), logs.filePath(fileName), logs.filePath(kMainLogFileName),
        rotation.fileSize, rotation.backups);
}

void Launcher::writeBanner()
{
    LOG_DEBUG() << "<<<<<<<<< KAVRO " << m_applicationName.toUpper() << " "
                << config()->build()->version() << " STARTING >>>>>>>>>";
}

void Launcher::migrateSettings()
{
    registerMigrationTypes();
    const ApplicationPath *path = config()->path();
    if (!migrateSettingsFile(path->globalSettingsFile(), path->globalMigrationsFolder()))
        LOG_WARN() << "Launcher: settings migration failed";
}

void Launcher::loadSettings()
{
    auto *settings = new AppSettings(config()->path()->globalSettingsFile(),
        kSettingsApplicationName, kSettingsOrganizationName);
    context()->setAppSettings(settings);
    settings->loadValues();
}

void Launcher::setupNetwork()
{
    // Read at each apply, so that the proxy page's later changes take effect.
    auto *network = new Network([] {
        const AppSettings *settings = appSettings();
        return settings ? settings->network()->proxySettings() : ProxySettings();
    });
    context()->setNetwork(network);
    network->applyProxySettings();
}

void Launcher::cleanup()
{
    const auto step = LaunchProfiler::start(QStringLiteral("cleanup"));
    LaunchContext *current = context();
    current->clear();
    LaunchContext::setCurrent(nullptr);
    delete current;
}

void Launcher::runPostProcess(
    const QString &program, const QStringList &arguments, const QString &workingDir)
{
    const QString folder = workingDir.isEmpty()
        ? QDir::toNativeSeparators(QFileInfo(program).absolutePath())
        : workingDir;
    m_postProcessSteps.append([program, arguments, folder] {
        LOG_DEBUG() << QStringLiteral("Start process %1 [args=(%2); workingDir=%3]")
                           .arg(program, arguments.join(QStringLiteral(", ")), folder);
        if (!common::Shell::ProcessStartDetached(program, arguments, folder))
            LOG_WARN() << "Failed to start process " << program;
    });
}

void Launcher::restart(const std::optional<QStringList> &arguments)
{
    if (g_restarted)
        return;
    g_restarted = true;
    Launcher *launcher = instance();
    if (!launcher)
        return;
    // The first of the current arguments is the program's own path, not an argument of it.
    launcher->runPostProcess(QCoreApplication::applicationFilePath(),
        arguments ? *arguments : QCoreApplication::arguments().mid(1),
        QCoreApplication::applicationDirPath());
    QCoreApplication::quit();
}

// Outside a run there is no context: the accessors answer null rather than crash.
Launcher *Launcher::instance()
{
    return context() ? context()->launcher() : nullptr;
}

Config *Launcher::config()
{
    return context() ? context()->config() : nullptr;
}

AppSettings *Launcher::appSettings()
{
    return context() ? context()->appSettings() : nullptr;
}

void Launcher::trustConfiguredAuthorities()
{
    const AppSettings *settings = appSettings();
    if (!settings)
        return;
    QList<QSslCertificate> authorities;
    QString error;
    if (!common::http::TlsTrust::ReadTrustedAuthorities(settings->filePath(), authorities, error))
        LOG_ERROR() << error;
    if (!authorities.isEmpty())
        common::http::TlsTrust::SetExtraCaCertificates(authorities);
}

Network *Launcher::network()
{
    return context() ? context()->network() : nullptr;
}

QNetworkAccessManager *Launcher::networkAccessManager()
{
    const Network *current = network();
    return current ? current->networkAccessManager() : nullptr;
}

QCommandLineParser *Launcher::parser()
{
    return context() ? context()->parser() : nullptr;
}

int Launcher::logLevel(const QVariant &value)
{
    static const QHash<QString, int> levels = {
        { QStringLiteral("fatal"), common::logger::Fatal },
        { QStringLiteral("alert"), common::logger::Alert },
        { QStringLiteral("critical"), common::logger::Critical },
        { QStringLiteral("error"), common::logger::Error },
        { QStringLiteral("warning"), common::logger::Warning },
        { QStringLiteral("notice"), common::logger::Notice },
        { QStringLiteral("info"), common::logger::Info },
        { QStringLiteral("debug"), common::logger::Debug },
    };
    const QString text = value.toString().toLower();
    bool isNumber = false;
    const int number = text.toInt(&isNumber, 10);
    if (isNumber)
        return number;
    return levels.value(text, common::logger::Debug);
}

Launcher::LogRotation Launcher::logRotation(const QVariant &maxSizeMb)
{
    bool isNumber = false;
    int size = maxSizeMb.toInt(&isNumber);
    size = isNumber ? qBound(1, size, kMaxLogSizeMb) : 1;
    LogRotation rotation;
    rotation.backups = qMin(size, kMaxLogBackups);
    rotation.fileSize = quint64(size) * kMebibyte / quint64(rotation.backups + 1);
    return rotation;
}

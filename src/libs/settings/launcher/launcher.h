#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

#include <settings/kssettings_export.h>

class AppSettings;
class Config;
class LogConfig;
class Network;
class QCommandLineParser;
class QCoreApplication;
class QNetworkAccessManager;

/// The start-up and shut-down sequence of a program. The entry function builds one on its
/// stack, gives it the program's name and steps, and returns what execute() returns.
///
/// The phases fill the process-wide launch context, which every part of the program reaches
/// through the static accessors; each accessor is valid from the phase that fills its field
/// until the clean-up (null outside a run), and must be called on the thread that runs
/// execute().
class KSSETTINGS_EXPORT Launcher
{
public:
    using ApplicationFactory = std::function<QCoreApplication *()>;
    using OptionsStep = std::function<QList<QCommandLineOption>()>;
    using RunStep = std::function<int(QCoreApplication *)>;
    using PostProcessStep = std::function<void()>;

    /// The rotation of the main log file: its backups and the size of one file.
    struct LogRotation
    {
        int backups = 0;
        quint64 fileSize = 0;
    };

    Launcher();
    ~Launcher();
    Launcher(const Launcher &) = delete;
    Launcher &operator=(const Launcher &) = delete;

    /// The key of the program's section of the configuration, such as "solvek".
    void setApplicationName(const QString &name);
    QString applicationName() const { return m_applicationName; }
    /// Without an options step the command line is not processed at all.
    void setOptionsStep(OptionsStep step);
    void setApplicationFactory(ApplicationFactory factory);

    /// Starts the program through its phases, runs it, deletes the application object, runs
    /// the queued post-process steps and tears down; returns the run step's result.
    int execute(RunStep runStep);

    /// Queues a detached start of a program for after the running program has ended. An
    /// empty working folder is the program's own folder.
    void runPostProcess(
        const QString &program, const QStringList &arguments, const QString &workingDir);
    /// Queues a start of this program's executable and quits the event loop; the first call
    /// in a process does it, later ones do nothing. Without arguments the program gets its
    /// current ones.
    static void restart(const std::optional<QStringList> &arguments = std::nullopt);

    static Launcher *instance();
    static Config *config();
    static AppSettings *appSettings();
    static Network *network();
    static QNetworkAccessManager *networkAccessManager();
    static QCommandLineParser *parser();
    /// Trusts, beside the system's, the authorities that "Network/TrustedCaFile" of the
    /// settings names (the operator's own), as the client does; a file without any is logged.
    static void trustConfiguredAuthorities();

    /// The logger level a "level" value of the configuration names (7 when it names none).
    static int logLevel(const QVariant &value);
    /// The rotation for a "maxSizeMb" value of the configuration, bounded to 1..1024 MiB.
    static LogRotation logRotation(const QVariant &maxSizeMb);

private:
    /// The start-up phases; false when a launcher already runs in this process.
    bool run();
    void initResources();
    void parseArguments();
    void setupLogger();
    void writeBanner();
    void migrateSettings();
    void loadSettings();
    void setupNetwork();
    void cleanup();

    ApplicationFactory m_applicationFactory;
    OptionsStep m_optionsStep;
    QList<PostProcessStep> m_postProcessSteps;
    QString m_applicationName;
};

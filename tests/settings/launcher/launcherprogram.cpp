/*
 * Plays the child side of the launcher tests: a start either records how it was launched or takes
 * a Launcher through one scenario and leaves a JSON report. runChild picks the branch, and
 * recording comes first because it needs no application object. The scenario steps run inside
 * Launcher::execute and read what the launcher set up through its static accessors. Every output
 * goes to the path from the report variable or to that path plus a suffix, so parent and child
 * agree on names without further messages.
 */
#include "launcherprogram.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>

#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"
#include "settings/launcher/launcher.h"
#include "settings/network/network.h"

namespace launchertest {

const char *const kScenarioVariable = "KS_LAUNCHER_SCENARIO";
const char *const kReportVariable = "KS_LAUNCHER_REPORT";
const char *const kRecordArgument = "--record-start";
const char *const kApplicationName = "launcher-test";
const char *const kApplicationVersion = "9.8.7";
const char *const kRunStepLine = "Launcher test: run step";
const char *const kWarningLine = "Launcher test: a warning";
const char *const kApplicationGoneLine = "Launcher test: application destroyed";

namespace {

// The destructor body runs before the QCoreApplication base is torn down, so its line marks the
// application's end in the log. The tests look for queued starts after that line.
class TestApplication : public QCoreApplication
{
public:
    TestApplication(int &argc, char **argv)
        : QCoreApplication(argc, argv)
    {
        setApplicationName(QString::fromLatin1(kApplicationName));
        setApplicationVersion(QString::fromLatin1(kApplicationVersion));
    }
    ~TestApplication() override { qDebug().noquote() << kApplicationGoneLine; }
};

// QSaveFile puts the finished file in place on commit(), so a test that polls for the file's
// existence does not read half a JSON document.
bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

int record(int argc, char **argv)
{
    QJsonArray arguments;
    // The first three entries are the program, the record marker and the target file. A start with
    // "--record-start r.first -x y" therefore records ["-x","y"] in r.first.
    for (int i = 3; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QJsonObject object { { QStringLiteral("arguments"), arguments },
        { QStringLiteral("workingDir"), QDir::currentPath() } };
    return writeFile(QString::fromLocal8Bit(argv[2]), QJsonDocument(object).toJson()) ? 0 : 1;
}

QJsonObject describe(const QNetworkProxy &proxy)
{
    return { { QStringLiteral("type"), int(proxy.type()) },
        { QStringLiteral("host"), proxy.hostName() }, { QStringLiteral("port"), proxy.port() },
        { QStringLiteral("user"), proxy.user() } };
}

QString reportPath()
{
    return qEnvironmentVariable(kReportVariable);
}

bool writeReport()
{
    const Config *config = Launcher::config();
    QCommandLineParser *parser = Launcher::parser();
    // The order matters: config is tested before config->path() is called, so a null config ends
    // the chain and yields the incomplete report.
    const bool complete = Launcher::instance() && config && Launcher::appSettings() &&
        Launcher::network() && parser && config->path();
    if (!complete)
        return writeFile(reportPath(), "{\"complete\":false}");

    // optionNames() holds the options found on the command line. Asking it first avoids calling
    // value() for "greet" in the scenario that does not declare that option.
    const QString greet = parser->optionNames().contains(QStringLiteral("greet"))
        ? parser->value(QStringLiteral("greet"))
        : QString();
    const QJsonObject report {
        { QStringLiteral("complete"), true },
        { QStringLiteral("appId"), config->app() ? config->app()->appId() : QString() },
        { QStringLiteral("logs"), config->path()->logs() },
        { QStringLiteral("settingsFile"), config->path()->globalSettingsFile() },
        { QStringLiteral("options"), QJsonArray::fromStringList(parser->optionNames()) },
        { QStringLiteral("greet"), greet },
        { QStringLiteral("arguments"),
            QJsonArray::fromStringList(QCoreApplication::arguments().mid(1)) },
        { QStringLiteral("sharedManager"),
            Launcher::networkAccessManager() == Launcher::network()->networkAccessManager() },
        { QStringLiteral("managerProxy"), describe(Launcher::networkAccessManager()->proxy()) },
        { QStringLiteral("applicationProxy"), describe(QNetworkProxy::applicationProxy()) },
    };
    return writeFile(reportPath(), QJsonDocument(report).toJson());
}

int runStep(QCoreApplication *)
{
    qDebug().noquote() << kRunStepLine;
    qWarning().noquote() << kWarningLine;
    return writeReport() ? 0 : 1;
}

int postProcessStep(QCoreApplication *app)
{
    // Two recorded starts around one that fails; the second goes to the program's folder.
    const QString self = app->applicationFilePath();
    const QString folder = QFileInfo(reportPath()).absolutePath();
    Launcher *launcher = Launcher::instance();
    launcher->runPostProcess(self,
        { QString::fromLatin1(kRecordArgument), reportPath() + QStringLiteral(".first"),
            QStringLiteral("-x"), QStringLiteral("y") },
        folder);
    launcher->runPostProcess(QStringLiteral("/nonexistent/launcher-test-program"), {}, folder);
    launcher->runPostProcess(self,
        { QString::fromLatin1(kRecordArgument), reportPath() + QStringLiteral(".second") },
        QString());
    runStep(app);
    // A value other than 0 and 1 shows that the step's own result became the exit code, whatever
    // happened to the starts queued above.
    return 7;
}

// The report file tells the two runs apart: the first run finds none, writes it and restarts, the
// second finds it and stops there. Without this check each copy would start another.
int restartStep(QCoreApplication *app)
{
    // The restarted copy only records how it was started.
    if (QFileInfo::exists(reportPath())) {
        const QJsonObject object { { QStringLiteral("arguments"),
            QJsonArray::fromStringList(QCoreApplication::arguments().mid(1)) } };
        return writeFile(
                   reportPath() + QStringLiteral(".restarted"), QJsonDocument(object).toJson())
            ? 0
            : 1;
    }
    runStep(app);
    // The timer fires once exec() is running the event loop, so the restart is requested from a
    // live application. The repeated call must still lead to a single start.
    QTimer::singleShot(0, app, [] {
        Launcher::restart();
        Launcher::restart();
    });
    return app->exec();
}

QList<QCommandLineOption> options()
{
    return { QCommandLineOption(
        QStringLiteral("greet"), QStringLiteral("Whom to greet."), QStringLiteral("name")) };
}

} // namespace

bool isChild(int argc, char **argv)
{
    return qEnvironmentVariableIsSet(kScenarioVariable) ||
        (argc >= 3 && qstrcmp(argv[1], kRecordArgument) == 0);
}

int runChild(int &argc, char **argv)
{
    // Checked before the scenario, because a recorded start that still has the scenario variable
    // in its environment would otherwise play the scenario again.
    if (argc >= 3 && qstrcmp(argv[1], kRecordArgument) == 0)
        return record(argc, argv);

    const QString scenario = qEnvironmentVariable(kScenarioVariable);
    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    if (scenario != QLatin1String("nooptions"))
        launcher.setOptionsStep(options);
    // QCoreApplication keeps a reference to argc, so the lambda captures the caller's variable by
    // reference instead of a copy that would die with it.
    launcher.setApplicationFactory([&argc, argv] { return new TestApplication(argc, argv); });
    if (scenario == QLatin1String("postprocess"))
        return launcher.execute(postProcessStep);
    if (scenario == QLatin1String("restart"))
        return launcher.execute(restartStep);
    return launcher.execute(runStep);
}

} // namespace launchertest

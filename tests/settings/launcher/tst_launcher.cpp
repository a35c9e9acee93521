/*
 * Checks the launcher on two levels: the profiler and the log helpers are called in this process,
 * while whole launches run in child processes. The same binary serves as both, since main hands
 * over to runChild when isChild says so. initTestCase installs a copy of the executable in a
 * temporary home, and start() runs that copy with the scenario and report path in its environment.
 * The tests then compare exit code, output, JSON report, log and settings on disk. init() clears
 * the data folder first, so a test that needs a settings or config file must write it before it
 * calls start().
 */
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QtTest>

#include "launcherprogram.h"
#include "settings/launcher/launcher.h"
#include "settings/launcher/launchprofiler.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

using namespace launchertest;

namespace {

const char *const kProfilerVariable = "SOLVEK_LAUNCH_PROFILER";
const QString kBanner = QStringLiteral("<<<<<<<<< KAVRO SOLVEK 5.15.1 STARTING >>>>>>>>>");
const QString kDefaultLog = QStringLiteral("kavro-solvek.log");
const QString kDefaultAppId = QStringLiteral("Kavro-Solvek-{CCF7A546-C933-4F32-981F-1FD518D65E9A}");
// Three minutes, used both for a child to finish and for the polling of files that later processes
// write.
const int kProcessTimeoutMs = 180000;

// A missing or unparsable file gives an empty object. Lookups then return defaults, for example
// false for "complete", so the comparison in the test fails instead of the reader.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Gives an empty string while the file does not exist, which lets a polling check call it before
// the log has been created.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Creates the parent folders itself, because init() has removed the data folder and the child that
// would create it has not run yet.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The initial values describe a failed run. start() returns them untouched when the child cannot
// start or does not finish in time, so the callers' check for NormalExit catches both cases.
struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

} // namespace

/// Runs the launcher in a copy of this program installed in a temporary HOME, so that each
/// start has its own data folder beside the program.
class TestLauncher : public QObject
{
    Q_OBJECT

private:
    // The launcher puts its data folder next to the program's bin folder, so a program in
    // install/bin gives install/data. The helpers below build on that layout and need m_home to be
    // set.
    QString program() const { return m_home->path() + QStringLiteral("/install/bin/launcher"); }
    QString data() const { return m_home->path() + QStringLiteral("/install/data"); }
    QString logs() const { return data() + QStringLiteral("/logs"); }
    QString settingsFile() const { return data() + QStringLiteral("/settings/settings.ini"); }
    QString userConfig() const { return data() + QStringLiteral("/settings/config.yml"); }
    QString report() const { return m_home->path() + QStringLiteral("/report.json"); }
    QString log(const QString &name = kDefaultLog) const { return readText(logs() + '/' + name); }

    // An empty profiler value and an absent variable are different cases, so setProfiler decides
    // whether the variable is put into the environment at all; the value alone could not tell them
    // apart.
    Run start(const QString &scenario, const QStringList &arguments = {},
        const QByteArray &profiler = QByteArray(), bool setProfiler = false)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kScenarioVariable), scenario);
        environment.insert(QString::fromLatin1(kReportVariable), report());
        // The child starts from the environment of this process, so a profiler setting made in the
        // developer's shell is taken out before the requested one goes in.
        environment.remove(QString::fromLatin1(kProfilerVariable));
        if (setProfiler)
            environment.insert(
                QString::fromLatin1(kProfilerVariable), QString::fromLatin1(profiler));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program(), arguments);
        Run run;
        // The wait also collects the child's output into QProcess's buffers, so a talkative child
        // does not block on a full pipe before it can exit.
        if (!process.waitForStarted() || !process.waitForFinished(kProcessTimeoutMs)) {
            process.kill();
            // Waits for the killed child to end, so that the QProcess is not destroyed while its
            // process is still running.
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitCode();
        run.exitStatus = process.exitStatus();
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<kstest::TempHome>();
        QVERIFY(m_home->isValid());
        // QFile::copy does not create folders, so install/bin has to exist before the program is
        // copied into it.
        QVERIFY(QDir().mkpath(QFileInfo(program()).absolutePath()));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program()));
        QVERIFY(QFile::setPermissions(program(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                QFile::ExeUser));
    }

    void init()
    {
        QDir(data()).removeRecursively();
        // A report left by an earlier run would mislead two readers: commandLine takes its absence
        // as proof that the run step was not reached, and restartStep takes its presence as the
        // sign of the restarted copy.
        QFile::remove(report());
    }

    // Lets go of the home when the last test is done, rather than when the test object is
    // destroyed at the end of main.
    void cleanupTestCase() { m_home.reset(); }

    // ---- the launch profiler, in this process -------------------------------------------

    void profilerVariable_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("enabled");
        // The word "true" counts in lower and upper case, as does text that reads as the integer
        // 1. So "01" switches the profiler on, while "1.0" and "2" do not.
        QTest::newRow("1") << QByteArray("1") << true << true;
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true << true;
        QTest::newRow("01") << QByteArray("01") << true << true;
        QTest::newRow("1.0") << QByteArray("1.0") << true << false;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("2") << QByteArray("2") << true << false;
        QTest::newRow("yes") << QByteArray("yes") << true << false;
        // Set to nothing, as opposed to the next row, where the variable is removed. Both leave
        // the profiler off.
        QTest::newRow("empty") << QByteArray() << true << false;
        QTest::newRow("absent") << QByteArray() << false << false;
    }

    void profilerVariable()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        QFETCH(bool, enabled);
        if (set)
            qputenv(kProfilerVariable, value);
        else
            qunsetenv(kProfilerVariable);
        LaunchProfiler::initialize();
        // Removed before the first check, because a failing QCOMPARE leaves the function at once
        // and the variable would stay for later tests. The checks below work since initialize()
        // has already taken in the value.
        qunsetenv(kProfilerVariable);

        kstest::CapturingLogger capture;
        QCOMPARE(LaunchProfiler::isEnabled(), enabled);
        QCOMPARE(bool(LaunchProfiler::start(QStringLiteral("step"))), enabled);
        // The object returned by start() in the check above is a temporary that dies at the end of
        // its statement. Its opening and its closing line are thus both recorded by now, which
        // makes two.
        QCOMPARE(capture.records().size(), enabled ? 2 : 0);
    }

    void profilerNesting()
    {
        qputenv(kProfilerVariable, "1");
        LaunchProfiler::initialize();
        qunsetenv(kProfilerVariable);

        kstest::CapturingLogger capture;
        {
            // The three objects are destroyed in reverse order at the closing brace, so inner
            // closes first and outer last. They need names, since an unnamed result would close at
            // once and nothing would nest.
            const auto outer = LaunchProfiler::start(QStringLiteral("outer"));
            const auto middle = LaunchProfiler::start(QStringLiteral("middle"));
            const auto inner = LaunchProfiler::start(QStringLiteral("inner"));
        }
        {
            // The depth is back to zero once every step has closed.
            const auto again = LaunchProfiler::start(QStringLiteral("again"));
        }
        QStringList lines;
        for (const kstest::CapturingLogger::Record &record : capture.records())
            lines.append(record.text);
        // Four steps with an opening and a closing line each. The vector of records is read after
        // both blocks, when every step has closed.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.at(0), QStringLiteral("> Launch Profiler: outer"));
        QCOMPARE(lines.at(1), QStringLiteral(">> Launch Profiler: middle"));
        QCOMPARE(lines.at(2), QStringLiteral(">>> Launch Profiler: inner"));
        // The elapsed time differs from run to run, so it is matched as digits and only the arrows
        // and the step name are captured.
        const QRegularExpression closing(
            QStringLiteral("^(<+) Launch Profiler: (\\w+) \\[\\d+ msecs\\]$"));
        const QStringList expected = { QStringLiteral("<<< inner"), QStringLiteral("<< middle"),
            QStringLiteral("< outer") };
        // The closing lines follow the three opening ones, at indexes 3 to 5. For example "<<<
        // Launch Profiler: inner [0 msecs]" is reduced to "<<< inner".
        for (int i = 0; i < expected.size(); ++i) {
            const QRegularExpressionMatch match = closing.match(lines.at(3 + i));
            QVERIFY2(match.hasMatch(), qPrintable(lines.at(3 + i)));
            QCOMPARE(match.captured(1) + ' ' + match.captured(2), expected.at(i));
        }
        QCOMPARE(lines.at(6), QStringLiteral("> Launch Profiler: again"));

        // The enabled state outlives this function. Initializing again without the variable turns
        // the profiler off for the tests that follow.
        qunsetenv(kProfilerVariable);
        LaunchProfiler::initialize();
    }

    // ---- the logger set-up values --------------------------------------------------------

    void logLevel_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("level");
        // The eight names map to 0 to 7 from most to least severe, and letter case does not
        // matter. A numeric text is taken as it is, even 12, which is beyond the named levels.
        // Unknown words, empty text and a missing value fall back to 7, the debug level.
        QTest::newRow("fatal") << QVariant(QStringLiteral("fatal")) << 0;
        QTest::newRow("alert") << QVariant(QStringLiteral("alert")) << 1;
        QTest::newRow("critical") << QVariant(QStringLiteral("critical")) << 2;
        QTest::newRow("error") << QVariant(QStringLiteral("error")) << 3;
        QTest::newRow("capitals") << QVariant(QStringLiteral("WARNING")) << 4;
        QTest::newRow("notice") << QVariant(QStringLiteral("notice")) << 5;
        QTest::newRow("info") << QVariant(QStringLiteral("Info")) << 6;
        QTest::newRow("debug") << QVariant(QStringLiteral("debug")) << 7;
        QTest::newRow("number") << QVariant(QStringLiteral("3")) << 3;
        QTest::newRow("out of range") << QVariant(QStringLiteral("12")) << 12;
        QTest::newRow("unknown word") << QVariant(QStringLiteral("verbose")) << 7;
        QTest::newRow("empty") << QVariant(QString()) << 7;
        QTest::newRow("no value") << QVariant() << 7;
    }

    void logLevel()
    {
        QFETCH(QVariant, value);
        QFETCH(int, level);
        QCOMPARE(Launcher::logLevel(value), level);
    }

    void logRotation_data()
    {
        QTest::addColumn<QVariant>("maxSizeMb");
        QTest::addColumn<int>("backups");
        QTest::addColumn<quint64>("fileSize");
        // The limit in megabytes is shared by the current file and its backups. 100 MB is
        // 104857600 bytes, and with four backups each of the five files gets 20971520.
        QTest::newRow("100") << QVariant(100) << 4 << quint64(20971520);
        QTest::newRow("text 100") << QVariant(QStringLiteral("100")) << 4 << quint64(20971520);
        QTest::newRow("1") << QVariant(1) << 1 << quint64(524288);
        // Small limits get fewer backups, and the division rounds down: 2097152 bytes over three
        // files is 699050.67, so 699050.
        QTest::newRow("2") << QVariant(2) << 2 << quint64(699050);
        QTest::newRow("3") << QVariant(3) << 3 << quint64(786432);
        QTest::newRow("1024") << QVariant(1024) << 4 << quint64(214748364);
        // Limits above 1024 are cut to 1024, hence the same result as the row before: 1073741824
        // bytes over five files, rounded down.
        QTest::newRow("5000") << QVariant(5000) << 4 << quint64(214748364);
        // Zero, negative, non-numeric and missing limits all count as 1 MB, which leaves one
        // backup and two files of 524288 bytes.
        QTest::newRow("0") << QVariant(0) << 1 << quint64(524288);
        QTest::newRow("negative") << QVariant(-5) << 1 << quint64(524288);
        QTest::newRow("word") << QVariant(QStringLiteral("big")) << 1 << quint64(524288);
        QTest::newRow("no value") << QVariant() << 1 << quint64(524288);
    }

    void logRotation()
    {
        QFETCH(QVariant, maxSizeMb);
        QFETCH(int, backups);
        QFETCH(quint64, fileSize);
        const Launcher::LogRotation rotation = Launcher::logRotation(maxSizeMb);
        QCOMPARE(rotation.backups, backups);
        QCOMPARE(rotation.fileSize, fileSize);
    }

    // ---- whole runs of the small program -------------------------------------------------

    void runsAllPhases_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("profiled");
        QTest::newRow("profiler 1") << QByteArray("1") << true << true;
        QTest::newRow("profiler true") << QByteArray("true") << true << true;
        QTest::newRow("profiler TRUE") << QByteArray("TRUE") << true << true;
        QTest::newRow("profiler 0") << QByteArray("0") << true << false;
        QTest::newRow("profiler yes") << QByteArray("yes") << true << false;
        // With set at false the value is ignored and the child runs without the variable.
        QTest::newRow("no profiler") << QByteArray() << false << false;
    }

    void runsAllPhases()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        QFETCH(bool, profiled);

        const Run run = start(QStringLiteral("full"),
            { QStringLiteral("--greet"), QStringLiteral("world") }, value, set);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QJsonObject result = readJson(report());
        QVERIFY(result.value(QStringLiteral("complete")).toBool());
        QCOMPARE(result.value(QStringLiteral("greet")).toString(), QStringLiteral("world"));
        QCOMPARE(result.value(QStringLiteral("logs")).toString(), logs());
        QCOMPARE(result.value(QStringLiteral("settingsFile")).toString(), settingsFile());
        QVERIFY(result.value(QStringLiteral("sharedManager")).toBool());

        // The data folders exist and the configured logger writes both files.
        for (const QString &folder :
            { QStringLiteral("logs"), QStringLiteral("cache"), QStringLiteral("settings") })
            QVERIFY2(QFileInfo(data() + '/' + folder).isDir(), qPrintable(folder));
        QVERIFY(QFileInfo::exists(logs() + QStringLiteral("/ks_main.log")));
        const QString text = log();
        QVERIFY(text.contains(kBanner));
        QVERIFY(text.contains(QString::fromLatin1(kRunStepLine)));
        // The banner must come before the run step's line, which shows that the logger was
        // configured before the step ran.
        QVERIFY(text.indexOf(kBanner) < text.indexOf(QString::fromLatin1(kRunStepLine)));

        if (!profiled) {
            QVERIFY(!text.contains(QStringLiteral("Launch Profiler")));
            return;
        }
        // The end of "setup logger" is the first profiler line that reaches the log.
        const QStringList expected = {
            QStringLiteral("<< Launch Profiler: setup logger ["),
            QStringLiteral(">> Launch Profiler: migrate settings"),
            QStringLiteral("<< Launch Profiler: migrate settings ["),
            QStringLiteral(">> Launch Profiler: load settings"),
            QStringLiteral("<< Launch Profiler: load settings ["),
            QStringLiteral(">> Launch Profiler: setup network"),
            QStringLiteral("<< Launch Profiler: setup network ["),
            QStringLiteral("< Launch Profiler: bootstrap ["),
            QStringLiteral("> Launch Profiler: execute"),
            QStringLiteral("< Launch Profiler: execute ["),
            QStringLiteral("> Launch Profiler: cleanup"),
        };
        // Each search starts behind the previous match, so the list checks the order of the phases
        // as well as their presence. The arrows show the nesting: the phases of bootstrap have
        // two, while bootstrap, execute and cleanup have one.
        int position = 0;
        for (const QString &line : expected) {
            const int found = text.indexOf(line, position);
            QVERIFY2(found >= 0, qPrintable(line));
            position = found + line.size();
        }
        // The user config can name the log file, so it has to be loaded before the logger is set
        // up, too early for its profiler lines to reach the log.
        QVERIFY(!text.contains(QStringLiteral("Launch Profiler: load user config")));
    }

    void userConfigOverlay_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<bool>("banner");

        // The two keys are treated differently: the log file name is taken over, but the appId
        // must not reach the report.
        QTest::newRow("program log file")
            << QByteArray("solvek:\n  appId: intruder\n  logFileName: custom.log\n")
            << QStringLiteral("custom.log") << true;
        // An empty program-level name does not count as a choice, so the name from the log section
        // is used.
        QTest::newRow("empty program log file")
            << QByteArray("solvek:\n  logFileName: \"\"\nlog:\n  fileName: other.log\n")
            << QStringLiteral("other.log") << true;
        // Seen from install/data/logs this path leads to install/escape.log. The name is refused,
        // the default one is used, and the test checks that nothing appeared at that place.
        QTest::newRow("log file with folders")
            << QByteArray("solvek:\n  logFileName: ../../escape.log\n") << kDefaultLog << true;
        // At this level the banner is filtered out while the run step's warning still arrives, so
        // the level is seen to work in both directions.
        QTest::newRow("level in capitals")
            << QByteArray("log:\n  level: WARNING\n") << kDefaultLog << false;
        // YAML that cannot be parsed does not stop the start; the run goes on with the shipped
        // values.
        QTest::newRow("broken file")
            << QByteArray("solvek: [unclosed\n  appId: {\n") << kDefaultLog << true;
    }

    void userConfigOverlay()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(QString, logFile);
        QFETCH(bool, banner);
        QVERIFY(writeText(userConfig(), yaml));

        const Run run = start(QStringLiteral("full"));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        // Only the USER keys change: the program's identity stays the shipped one.
        const QJsonObject result = readJson(report());
        QCOMPARE(result.value(QStringLiteral("appId")).toString(), kDefaultAppId);
        QStringList files = QDir(logs()).entryList({ QStringLiteral("*.log") });
        QStringList expected = { logFile, QStringLiteral("ks_main.log") };
        // entryList() sorts by name, but the expected pair is written with the main file first.
        // "custom.log" belongs before "ks_main.log" and "other.log" after it, so both lists are
        // sorted before they are compared.
        files.sort();
        expected.sort();
        QCOMPARE(files, expected);
        QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/install/escape.log")));
        const QString text = log(logFile);
        QVERIFY(text.contains(QString::fromLatin1(kWarningLine)));
        QCOMPARE(text.contains(kBanner), banner);
    }

    void migratesAndLoadsGlobalSettings()
    {
        // An old file: the proxy switch under its first name and no version.
        QVERIFY(writeText(
            settingsFile(), "[Network]\nUseProxy=true\nProxyHost=proxy.example\nProxyPort=3128\n"));

        const Run run = start(QStringLiteral("full"));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        // The expected version is the number of migration scripts in the source tree, so a new
        // script raises it without a change here. The lookup needs KS_TEST_SOURCE_DIR to point to
        // the source root.
        const int newest = QDir(qEnvironmentVariable("KS_TEST_SOURCE_DIR") +
            QStringLiteral("/src/libs/settings/migrations/scripts/global"))
                               .entryList({ QStringLiteral("*.qml") })
                               .size();
        // A wrong source folder would list no scripts and give 0, which a settings file without a
        // version would match.
        QVERIFY(newest > 0);
        QSettings file(settingsFile(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("__settings/version")).toInt(), newest);
        // The migration must move the switch, not copy it: the old key is gone and its value is
        // found under the new name.
        QVERIFY(!file.contains(QStringLiteral("Network/UseProxy")));
        QCOMPARE(file.value(QStringLiteral("Network/ProxyEnabled")).toBool(), true);

        // The loaded settings' proxy is on the one manager and the application.
        const QJsonObject result = readJson(report());
        for (const QString &key :
            { QStringLiteral("managerProxy"), QStringLiteral("applicationProxy") }) {
            const QJsonObject proxy = result.value(key).toObject();
            QCOMPARE(proxy.value(QStringLiteral("type")).toInt(), int(QNetworkProxy::HttpProxy));
            QCOMPARE(
                proxy.value(QStringLiteral("host")).toString(), QStringLiteral("proxy.example"));
            QCOMPARE(proxy.value(QStringLiteral("port")).toInt(), 3128);
        }
        QVERIFY(!log().contains(QStringLiteral("settings migration failed")));
    }

    // Nothing is written beforehand, so the launcher meets no settings file at all. It must still
    // create one with a version and set an explicit "no proxy" on both targets. A missing report
    // would not pass, as its type would read as 0, which is DefaultProxy.
    void startsWithoutSettings()
    {
        const Run run = start(QStringLiteral("full"));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QSettings file(settingsFile(), QSettings::IniFormat);
        QVERIFY(file.value(QStringLiteral("__settings/version")).toInt() > 0);
        const QJsonObject result = readJson(report());
        QCOMPARE(result.value(QStringLiteral("managerProxy")).toObject().value("type").toInt(),
            int(QNetworkProxy::NoProxy));
        QCOMPARE(result.value(QStringLiteral("applicationProxy")).toObject().value("type").toInt(),
            int(QNetworkProxy::NoProxy));
    }

    void failedMigrationGoesOn()
    {
        // A folder where the file should be can be neither read nor written.
        QVERIFY(QDir().mkpath(settingsFile()));

        const Run run = start(QStringLiteral("full"));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(readJson(report()).value(QStringLiteral("complete")).toBool());
        QVERIFY(log().contains(QStringLiteral("Launcher: settings migration failed")));
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("ran");

        // Help and version end the program with 0 and parse errors end it with 1. In these four
        // rows the run step is not reached.
        QTest::newRow("help") << QStringLiteral("full") << QStringList { "--help" } << 0
                              << QStringLiteral("--greet <name>") << false;
        QTest::newRow("version") << QStringLiteral("full") << QStringList { "--version" } << 0
                                 << QStringLiteral("%1 %2").arg(
                                        kApplicationName, kApplicationVersion)
                                 << false;
        QTest::newRow("unknown option") << QStringLiteral("full") << QStringList { "--bogus" } << 1
                                        << QStringLiteral("Unknown option 'bogus'") << false;
        QTest::newRow("missing value") << QStringLiteral("full") << QStringList { "--greet" } << 1
                                       << QStringLiteral("Missing value after '--greet'") << false;
        // Without an options step nothing is declared and nothing is rejected.
        QTest::newRow("no options step")
            << QStringLiteral("nooptions") << QStringList { "--bogus", "--help" } << 0 << QString()
            << true;
    }

    void commandLine()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(bool, ran);

        const Run run = start(scenario, arguments);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, exitCode);
        // Help text and error messages may go to different streams, so the expected text is looked
        // for in both together.
        QVERIFY2((run.out + run.err).contains(output), qPrintable(run.out + run.err));
        // Ending in "parse arguments" leaves the later phases undone.
        QCOMPARE(QFileInfo::exists(report()), ran);
        QCOMPARE(QFileInfo::exists(logs()), ran);
        // Among the rows only "no options step" gets here. Its two arguments, --bogus and --help,
        // reach the application unparsed, so no option is found but both are still listed.
        if (ran) {
            const QJsonObject result = readJson(report());
            QVERIFY(result.value(QStringLiteral("options")).toArray().isEmpty());
            QCOMPARE(result.value(QStringLiteral("arguments")).toArray().size(), 2);
        }
    }

    void queuedStartsRunAfterTheApplication()
    {
        const Run run = start(QStringLiteral("postprocess"));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        // A failed start does not change the exit code.
        QVERIFY2(run.exitCode == 7, qPrintable(run.err));

        const QString first = report() + QStringLiteral(".first");
        const QString second = report() + QStringLiteral(".second");
        // The exit of the first program does not mean that the programs it started are done, so
        // their files are waited for instead of read at once.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(first), kProcessTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(second), kProcessTimeoutMs);
        const QString folder = QFileInfo(report()).absolutePath();
        const QJsonObject firstStart = readJson(first);
        // The record marker and the target path are left out by record(), so just the two extra
        // arguments remain.
        QCOMPARE(firstStart.value(QStringLiteral("arguments")).toArray(),
            QJsonArray({ QStringLiteral("-x"), QStringLiteral("y") }));
        QCOMPARE(firstStart.value(QStringLiteral("workingDir")).toString(), folder);
        // An empty working folder is the program's own.
        QCOMPARE(readJson(second).value(QStringLiteral("workingDir")).toString(),
            QFileInfo(program()).absolutePath());

        const QString text = log();
        const QString gone = QString::fromLatin1(kApplicationGoneLine);
        const QString startFirst =
            QStringLiteral("Start process %1 [args=(%2, %3, -x, y); workingDir=%4]")
                .arg(program(), QString::fromLatin1(kRecordArgument), first, folder);
        const QString startMissing = QStringLiteral(
            "Start process /nonexistent/launcher-test-program [args=(); workingDir=%1]")
                                         .arg(folder);
        const QString failed =
            QStringLiteral("Failed to start process /nonexistent/launcher-test-program");
        const QString startSecond =
            QStringLiteral("Start process %1 [args=(%2, %3); workingDir=%4]")
                .arg(program(), QString::fromLatin1(kRecordArgument), second,
                    QFileInfo(program()).absolutePath());
        int position = 0;
        // The order carries the meaning: the application is gone before the first start, the
        // starts follow in the order they were queued, and the failed one does not keep the last
        // from running.
        for (const QString &line : { gone, startFirst, startMissing, failed, startSecond }) {
            const int found = text.indexOf(line, position);
            QVERIFY2(found >= 0, qPrintable(line));
            position = found + line.size();
        }
    }

    // restartStep asks for a restart twice, and the restarted copy asks for none, so one start
    // line is expected in the log that both runs share.
    void restartQueuesOneStart()
    {
        const QStringList arguments = { QStringLiteral("--greet"), QStringLiteral("again") };
        const Run run = start(QStringLiteral("restart"), arguments);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        // The new start gets the same arguments, without the program's own path among them.
        const QString restarted = report() + QStringLiteral(".restarted");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(restarted), kProcessTimeoutMs);
        QCOMPARE(readJson(restarted).value(QStringLiteral("arguments")).toArray(),
            QJsonArray::fromStringList(arguments));
        // Both runs are over before the next test clears the data folder.
        const QString gone = QString::fromLatin1(kApplicationGoneLine);
        // Each run destroys its application once, which gives two lines. The log is read anew on
        // every try, because the second run may still be writing.
        QTRY_COMPARE_WITH_TIMEOUT(log().count(gone), 2, kProcessTimeoutMs);
        QCOMPARE(log().count(QStringLiteral("Start process ") + program()), 1);
    }

private:
    // Set in initTestCase and released in cleanupTestCase. The path helpers dereference it without
    // a check, so they may be used only between the two.
    std::unique_ptr<kstest::TempHome> m_home;
};

int main(int argc, char **argv)
{
    // Decided before any application object is made: a process can have just one QCoreApplication,
    // and in a child the launcher creates it through its factory.
    if (isChild(argc, argv))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestLauncher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_launcher.moc"

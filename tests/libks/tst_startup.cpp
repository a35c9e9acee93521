#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include "desktop/processes.h"

#include "support/fakes/sipregistrar.h"
#include "support/xvfbrun.h"

#include "installfolder.h"
#include "standinprocess.h"

namespace {

constexpr int ProcessTimeoutMs = 120000;
// How long a program asked to end may take before it is killed.
constexpr int EndGraceMs = 5000;

/// A program of the test in a process group of its own, which goes with the test: every way
/// out of a test function (a failed check among them) ends the group, what the program
/// started with it, and a test killed outright takes the program along.
class OwnedProcess : public QProcess
{
public:
    OwnedProcess()
    {
        const pid_t test = ::getpid();
        setChildProcessModifier([test] {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != test) // the test was gone before the request
                ::_exit(1);
        });
    }
    ~OwnedProcess() override { End(); }
    OwnedProcess(const OwnedProcess &) = delete;
    OwnedProcess &operator=(const OwnedProcess &) = delete;

    bool Start(const QString &program, const QStringList &arguments)
    {
        start(program, arguments);
        if (!waitForStarted(ProcessTimeoutMs))
            return false;
        m_group = processId();
        return true;
    }

    /// SIGTERM to the group, SIGKILL to what is left of it after a bounded wait.
    void End()
    {
        Signal(SIGTERM);
        waitForFinished(EndGraceMs);
        // The leader may be gone while what it started still runs in its group.
        Signal(SIGKILL);
        waitForFinished(EndGraceMs);
        m_group = 0;
    }

private:
    void Signal(int number)
    {
        // Once the leader is collected its number may be another program's.
        if (m_group <= 0 ||
            (state() == QProcess::NotRunning &&
                QFileInfo::exists(QStringLiteral("/proc/%1").arg(m_group))))
            return;
        ::kill(pid_t(-m_group), number);
    }

    qint64 m_group = 0;
};

/// A private X server the test starts and ends itself: it picks a free display and says
/// which once it accepts connections.
class XServer
{
public:
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    bool Start()
    {
        // The screen and DPI of the screenshot tests, so sizes are the style's own.
        if (!m_process.Start(Program(),
                { QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24"),
                    QStringLiteral("-dpi"), QStringLiteral("96"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-displayfd"), QStringLiteral("1") }))
            return false;
        QByteArray line;
        const QDeadlineTimer deadline(ProcessTimeoutMs);
        while (!line.contains('\n') && !deadline.hasExpired() &&
            m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
            line += m_process.readAllStandardOutput();
        }
        bool number = false;
        line.trimmed().toInt(&number);
        if (!number)
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(line.trimmed());
        return true;
    }

    QString Display() const { return m_display; }
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    OwnedProcess m_process;
    QString m_display;
};

/// Mesa's software driver holds blocks through globals of its own and is unloaded as the X
/// display closes, before the leak check at exit: preloaded (ahead of the sanitizer's runtime,
/// which must then not insist on coming first), it stays loaded to the end.
void KeepGlDriverLoaded(QProcessEnvironment &environment)
{
    const QString driver =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/dri/swrast_dri.so");
    if (!QFileInfo::exists(driver))
        return;
    environment.insert(QStringLiteral("LD_PRELOAD"), driver);
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
}

/// Set, the test fails on purpose once the client's window is shown: the check that a failed
/// run leaves nothing running (leftovers.py) uses it.
bool FailureForced()
{
    return qEnvironmentVariableIsSet("KS_STARTUP_FORCED_FAILURE");
}

/// A display number no X server serves: neither its socket nor its lock file is there.
QString UnservedDisplay()
{
    for (int number = 4000; number < 5000; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
    return {};
}

} // namespace

/// The client program from an installation folder of its own, on a private X server,
/// against the stand-in of the operator's services: with the settings and login cache the
/// stand-in's set-up step writes it shows its window and signs in with nobody at the
/// keyboard, and registers its SIP account with the stand-in's registrar, as scripts/run.sh
/// starts it. A clean start logs no warning. It ends in order (signed out) when a second
/// start asks it to, and on SIGTERM and SIGINT. Without a display it ends saying why on stderr.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signsInWithStoredTokensAndShowsTheWindow_data();
    void signsInWithStoredTokensAndShowsTheWindow();
    void saysWhyWhenTheDisplayCannotBeOpened();

private:
    QByteArray Log() const { return m_install->ReadLog(QStringLiteral("kavro-solvek.log")); }
    bool RunToEnd(QProcess &process, const QString &program, const QStringList &arguments);
    /// The lines of the log written at warning level or above.
    static QStringList WarningLines(const QByteArray &log);

    std::unique_ptr<apptest::InstallFolder> m_install;
    QString m_client;
};

void TestStartup::init()
{
    m_install = std::make_unique<apptest::InstallFolder>();
    m_client = m_install->Install(QStringLiteral(KS_CLIENT_BINARY));
    QVERIFY(!m_client.isEmpty());
    QVERIFY(!m_install->Install(QStringLiteral(KS_WATCHDOG_BINARY)).isEmpty());
}

void TestStartup::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "The client's log:\n" << Log().right(20000);
    m_install.reset();
}

bool TestStartup::RunToEnd(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(ProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList TestStartup::WarningLines(const QByteArray &log)
{
    // "2026.01.02 10:11:12.345 [140268006999488]   WARN:      category: text"
    static const QRegularExpression warning(
        QStringLiteral("^\\S+ \\S+ \\[\\d+\\] +(WARN|ERROR|CRIT|ALERT|FATAL|EMERG):"));
    // A headless machine has no sound server; the client then runs without sound, as it
    // must, and says so once.
    static const QRegularExpression machine(
        QStringLiteral(" WARN: +QT: PulseAudioService: pa_context_connect\\(\\) failed$"));
    QStringList lines;
    for (const QByteArray &line : log.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (warning.match(text).hasMatch() && !machine.match(text).hasMatch())
            lines.append(text);
    }
    return lines;
}

void TestStartup::signsInWithStoredTokensAndShowsTheWindow_data()
{
    // How the client is asked to end: empty, by a second start.
    QTest::addColumn<QString>("signal");
    QTest::newRow("second start") << QString();
    QTest::newRow("SIGTERM") << QStringLiteral("TERM");
    QTest::newRow("SIGINT") << QStringLiteral("INT");
}

void TestStartup::signsInWithStoredTokensAndShowsTheWindow()
{
    QFETCH(QString, signal);
    if (XServer::Program().isEmpty())
        QSKIP("no virtual X server available");
    if (!kstest::fakes::SipRegistrar::isInstalled())
        QSKIP("kamailio, the stand-in's SIP registrar, is not installed");

    // The client registers over real SIP with the stand-in's registrar.
    const QString standInFolder = m_install->Home() + QStringLiteral("/standin");
    StandInProcess standIn(standInFolder, { QStringLiteral("--sip") });
    QVERIFY(standIn.Start());
    QProcess setup;
    const bool written = RunToEnd(setup, QStringLiteral(KS_CLIENTSETUP_BINARY),
        { QStringLiteral("--config"), standInFolder + QStringLiteral("/config.json"),
            QStringLiteral("--data"), m_install->Data() });
    const QByteArray output = setup.readAll();
    QVERIFY2(written, output.constData());
    const QString login = standIn.Operator().value(QStringLiteral("login")).toString();
    QVERIFY(output.contains("demo login: " + login.toUtf8()));

    XServer display;
    QVERIFY2(display.Start(), qPrintable(display.Errors()));
    OwnedProcess client;
    QProcessEnvironment environment = kstest::XvfbRun::Environment();
    environment.insert(QStringLiteral("DISPLAY"), display.Display());
    KeepGlDriverLoaded(environment);
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    QVERIFY(client.Start(m_client, {}));

    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Main window shown"), ProcessTimeoutMs);
    // A virtual X server offers no direct rendering: no OpenGL drawn on the CPU.
    QVERIFY(Log().contains("drawn by the software scene graph"));
    if (FailureForced())
        QFAIL("failed on purpose (KS_STARTUP_FORCED_FAILURE)");
    const QString sipId = standIn.Operator().value(QStringLiteral("sipId")).toString();
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("registered as " + sipId.toUtf8()), ProcessTimeoutMs);
    // Over real SIP: the network stack's own trace of its REGISTER.
    QVERIFY(Log().contains("REGISTER sip:" + sipId.toUtf8()));

    // Signed in to every service, the window drawn: nothing of it warned.
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Phone started."), ProcessTimeoutMs);
    const QStringList warnings = WarningLines(Log());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    if (signal.isEmpty()) {
        // A second start asks the first to end.
        QProcess kill;
        QVERIFY(RunToEnd(kill, m_client, { QStringLiteral("--kill") }));
    } else {
        const QList<desktop::ProcessInfo> running = desktop::Processes::Find(m_client);
        QCOMPARE(running.size(), 1);
        QCOMPARE(QProcess::execute(QStringLiteral("kill"),
                     { QStringLiteral("-") + signal, QString::number(running.first().pid) }),
            0);
    }
    QVERIFY(client.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    // The orderly quit, which signs the services out on its way; a signal quits the same way
    // as the window does, after signing out. Nothing of the quit warned either.
    const QByteArray log = Log();
    const qsizetype quitting = log.indexOf("application is about to quit!");
    QVERIFY(quitting >= 0);
    if (!signal.isEmpty()) {
        const qsizetype signedOut = log.indexOf("logout(byUser=1");
        QVERIFY(signedOut >= 0);
        QVERIFY(signedOut < quitting);
    }
    const QStringList atQuit = WarningLines(log);
    QVERIFY2(atQuit.isEmpty(), qPrintable(atQuit.join(QLatin1Char('\n'))));
}

void TestStartup::saysWhyWhenTheDisplayCannotBeOpened()
{
    // Qt ends the program when no display opens, before the log is configured: what it says
    // must reach stderr, not a logger that takes nothing yet or a buffer lost with the abort.
    const QString unserved = UnservedDisplay();
    QVERIFY(!unserved.isEmpty());
    OwnedProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), unserved);
    client.setProcessEnvironment(environment);
    QVERIFY(client.Start(m_client, {}));
    QVERIFY(client.waitForFinished(ProcessTimeoutMs));
    QCOMPARE(client.exitStatus(), QProcess::CrashExit);
    const QString said = QString::fromLocal8Bit(client.readAllStandardError());
    for (const QString &expected : { QStringLiteral("could not connect to display ") + unserved,
             QStringLiteral("FATAL: This application failed to start because no Qt platform "
                            "plugin could be initialized"),
             QStringLiteral("Aborted at start-up; the stack:") })
        QVERIFY2(
            said.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + said));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

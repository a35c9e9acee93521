#include <algorithm>

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <unistd.h>

#include "desktop/processes.h"
#include "libks/login/logincache.h"
#include "standin/clientsetup.h"
#include "support/fakes/sipregistrar.h"
#include "support/temphome.h"
#include "support/xvfbrun.h"

namespace {

constexpr int ProcessTimeoutMs = 120000;

/// What the stand-in writes with --config-out, as far as the set-up step reads it.
QJsonObject Configuration()
{
    const QJsonObject alice { { QStringLiteral("person"), QStringLiteral("alice") },
        { QStringLiteral("login"), QStringLiteral("alice@demo") },
        { QStringLiteral("abonentId"), 1001 }, { QStringLiteral("sipId"), QStringLiteral("1001") },
        { QStringLiteral("password"), QStringLiteral("sip-secret") },
        { QStringLiteral("authToken"), QStringLiteral("auth-token-alice") },
        { QStringLiteral("refreshToken"), QStringLiteral("refresh-token-alice") } };
    const QJsonObject services { { QStringLiteral("auth-api"),
        QStringLiteral("https://127.0.0.1:1/auth/") } };
    return { { QStringLiteral("operator"), services },
        { QStringLiteral("accounts"), QJsonArray { alice } } };
}

/// Hard-links the program into the folder (a copy across file systems); false on failure.
bool Place(const QString &program, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + QFileInfo(program).fileName();
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    return QFile::copy(program, target) &&
        QFile::setPermissions(target, QFile::permissions(program) | QFile::ExeOwner);
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Ends what a failed run left behind: the person's client and the stand-in, which runs in
/// a session of its own.
class LeftBehind
{
public:
    LeftBehind(QStringList programs, QString pidFile)
        : m_programs(std::move(programs))
        , m_pidFile(std::move(pidFile))
    {
    }
    ~LeftBehind()
    {
        for (const QString &program : m_programs)
            for (const desktop::ProcessInfo &process : desktop::Processes::Find(program))
                desktop::Processes::Terminate(process.pid);
        const qint64 standIn = ReadAll(m_pidFile).trimmed().toLongLong();
        if (standIn > 0)
            desktop::Processes::Terminate(standIn);
    }

private:
    QStringList m_programs;
    QString m_pidFile;
};

} // namespace

/// The sign-in scripts/run.sh gives a demo person: the set-up step writes a login cache the
/// client can read (one configuration folder, so one user secret, for both), keeps a sign-in
/// the person made by hand, and all of it works from folders deeper than a socket address
/// can hold.
class TestRunSignIn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_home.reset(); }
    void keepsTheSignInAPersonMadeByHand();
    void runScriptSignsInFromADeepFolder();

private:
    std::unique_ptr<kstest::TempHome> m_home;
};

void TestRunSignIn::init()
{
    m_home = std::make_unique<kstest::TempHome>();
    QVERIFY(m_home->isValid());
}

void TestRunSignIn::keepsTheSignInAPersonMadeByHand()
{
    const QString data = m_home->path() + QStringLiteral("/data");
    const QString settings = data + QStringLiteral("/settings/settings.ini");
    const QString cacheFile = data + QStringLiteral("/cache/logincache.dat");
    const standin::ClientSetup setup(Configuration(), QStringLiteral("alice"));
    QString error;
    QVERIFY2(setup.Write(data, error), qPrintable(error));
    QCOMPARE(
        ks::login::LoginCache(settings, cacheFile).authToken(), QStringLiteral("auth-token-alice"));
    // Nothing of it is for other users' eyes.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(data).permissions() & others, QFile::Permissions());
    QDirIterator written(
        data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString path = written.next();
        QVERIFY2(
            (QFileInfo(path).permissions() & others) == QFile::Permissions(), qPrintable(path));
    }

    // The person signs in by hand; the client stores what the service handed out.
    {
        ks::login::LoginCache cache(settings, cacheFile);
        cache.setAuthToken(QStringLiteral("by-hand"));
        cache.setRefreshToken(QStringLiteral("by-hand-refresh"));
        QVERIFY(cache.saveInternal(true, true));
    }
    QVERIFY2(setup.Write(data, error), qPrintable(error));
    QCOMPARE(ks::login::LoginCache(settings, cacheFile).authToken(), QStringLiteral("by-hand"));

    // A cache the client cannot read (another user secret, or damaged) signs nobody in: it
    // is written afresh.
    {
        QFile damaged(cacheFile);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("bm90IGEgY2FjaGU=");
    }
    QVERIFY2(setup.Write(data, error), qPrintable(error));
    QCOMPARE(
        ks::login::LoginCache(settings, cacheFile).authToken(), QStringLiteral("auth-token-alice"));
}

void TestRunSignIn::runScriptSignsInFromADeepFolder()
{
    if (!kstest::XvfbRun::IsAvailable())
        QSKIP("no virtual X server available");
    if (!kstest::fakes::SipRegistrar::isInstalled())
        QSKIP("kamailio, the stand-in's SIP registrar, is not installed");

    // A build tree whose path alone is longer than a socket address (107 bytes), as in a
    // clone in a deep folder; the programs are placed in it as a build puts them.
    QTemporaryDir base(qEnvironmentVariable("KS_BINARY_DIR") + QStringLiteral("/tests/run-XXXXXX"));
    QVERIFY(base.isValid());
    QString build = base.path();
    while (build.size() <= 110)
        build += QStringLiteral("/a-folder-deeper-than-a-socket-address");
    QVERIFY(QDir().mkpath(build + QStringLiteral("/bin")));
    for (const char *program :
        { KS_CLIENT_BINARY, KS_WATCHDOG_BINARY, KS_STANDIN_BINARY, KS_CLIENTSETUP_BINARY })
        QVERIFY2(Place(QString::fromUtf8(program), build + QStringLiteral("/bin")), program);

    const QString home = build + QStringLiteral("/people/alice");
    const LeftBehind leftBehind(
        { home + QStringLiteral("/bin/kavro-solvek"), home + QStringLiteral("/bin/kswatchdog") },
        build + QStringLiteral("/standin/standin.pid"));
    QProcessEnvironment environment = kstest::XvfbRun::Environment();
    environment.insert(QStringLiteral("KS_RUN_BUILD"), build);
    // The client's leak report at its end is read by nobody here; run.sh's line buffering
    // preloads a library ahead of the sanitizer's runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) +
            QStringLiteral(":detect_leaks=0:verify_asan_link_order=0"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    kstest::XvfbRun::Start(
        run, qEnvironmentVariable("KS_TEST_SOURCE_DIR") + QStringLiteral("/scripts/run.sh"), {});
    QVERIFY(run.waitForStarted());

    const QString logFile = home + QStringLiteral("/data/logs/kavro-solvek.log");
    const auto log = [&logFile]() { return ReadAll(logFile); };
    QByteArray terminal;
    const auto ended = [&]() {
        terminal += run.readAll();
        return run.state() == QProcess::NotRunning;
    };
    // Signed in with the stored tokens, with nobody at the keyboard.
    QTRY_VERIFY2_WITH_TIMEOUT(
        log().contains("Phone started.") || ended(), terminal.constData(), ProcessTimeoutMs);
    QVERIFY2(!ended(), terminal.constData());
    QVERIFY2(log().contains("load from login cache: hasUser=1"), log().right(20000).constData());
    // The crash watchdog reached its server through the channel's socket.
    QTRY_VERIFY2_WITH_TIMEOUT(log().contains("Connected to crash dump server!"),
        log().right(20000).constData(), ProcessTimeoutMs);
    QVERIFY2(!log().contains("Can't listen"), log().right(20000).constData());

    // The terminal shows the client's warnings and worse as the log has them, and nothing
    // below.
    static const QRegularExpression warning(
        QStringLiteral("^\\S+ \\S+ \\[ *\\d+\\] +(WARN|ERROR|CRIT|ALERT|FATAL|EMERG):"));
    QByteArrayList warnings;
    for (const QByteArray &line : log().split('\n')) {
        if (warning.match(QString::fromUtf8(line)).hasMatch())
            warnings.append(line);
    }
    const auto shown = [&]() {
        terminal += run.readAll();
        return std::all_of(warnings.cbegin(), warnings.cend(),
            [&terminal](const QByteArray &line) { return terminal.contains(line); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown(), terminal.constData(), ProcessTimeoutMs);
    static const QRegularExpression lower(
        QStringLiteral("^\\S+ \\S+ \\[ *\\d+\\] +(DEBUG|INFO|NOTICE):"),
        QRegularExpression::MultilineOption);
    QVERIFY2(!lower.match(QString::fromUtf8(terminal)).hasMatch(), terminal.constData());

    // A second start of the same person finds the first over the single-instance socket
    // and asks it to end; run.sh then stops the stand-in it started and ends.
    QProcess kill;
    QProcessEnvironment person = environment;
    person.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    person.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    person.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kill.setProcessEnvironment(person);
    kill.setProcessChannelMode(QProcess::MergedChannels);
    kill.start(home + QStringLiteral("/bin/kavro-solvek"), { QStringLiteral("--kill") });
    QVERIFY(kill.waitForFinished(ProcessTimeoutMs));
    QVERIFY2(kill.exitCode() == 0, kill.readAll().constData());
    QTRY_VERIFY_WITH_TIMEOUT(ended(), ProcessTimeoutMs);
    QVERIFY2(run.exitCode() == 0, terminal.constData());
    QVERIFY(!QFile::exists(build + QStringLiteral("/standin/standin.pid")));
}

QTEST_GUILESS_MAIN(TestRunSignIn)
#include "tst_runsignin.moc"

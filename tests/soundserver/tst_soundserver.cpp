// The sound server's levels against a PulseAudio server of the test's own, with one null
// output and one null input: what is set reaches the server (another client sees it), what
// another client sets is followed, and a machine without a server is told.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <memory>

#include "soundserver/soundserver.h"

using soundserver::SoundServer;
using Direction = SoundServer::Direction;

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void levelsReachTheServerAndComeBack();
    void anotherClientsChangeIsFollowed();
    void aMachineWithoutAServerIsTold();

private:
    std::unique_ptr<SoundServer> ready();

    QTemporaryDir m_runtime;
    QProcess m_daemon;
    QString m_skip;
};

void TestSoundServer::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty()) {
        m_skip = QStringLiteral("no pulseaudio daemon on this machine");
        return;
    }
    const QString socket = m_runtime.filePath(QStringLiteral("native"));
    QFile script(m_runtime.filePath(QStringLiteral("server.pa")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("load-module module-null-sink sink_name=ks_speaker\n"
                                "load-module module-null-source source_name=ks_microphone\n"
                                "set-default-sink ks_speaker\n"
                                "set-default-source ks_microphone\n"
                                "load-module module-native-protocol-unix auth-anonymous=1 "
                                "socket=%1\n")
                     .arg(socket)
                     .toUtf8());
    script.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_runtime.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_runtime.path());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start(daemon,
        { QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
            QStringLiteral("-F"), script.fileName() });
    if (!m_daemon.waitForStarted()) {
        m_skip = QStringLiteral("the pulseaudio daemon does not start: ") + m_daemon.errorString();
        return;
    }
    // Its socket shows it serves; a daemon that ends first cannot run here.
    const QDeadlineTimer deadline(30000);
    while (
        !QFile::exists(socket) && m_daemon.state() == QProcess::Running && !deadline.hasExpired())
        m_daemon.waitForFinished(50);
    if (!QFile::exists(socket)) {
        m_skip = QStringLiteral("the pulseaudio daemon did not come up");
        return;
    }
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
}

void TestSoundServer::cleanupTestCase()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(10000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

std::unique_ptr<SoundServer> TestSoundServer::ready()
{
    // Ready once it knows the server's devices; callers check it.
    auto server = std::make_unique<SoundServer>();
    QTest::qWaitFor(
        [&] {
            return server->state() == SoundServer::State::Unavailable ||
                (server->has(Direction::Output, QString()) &&
                    server->has(Direction::Input, QString()));
        },
        20000);
    return server;
}

void TestSoundServer::levelsReachTheServerAndComeBack()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    const auto ours = ready();
    QVERIFY(ours->ready());
    const auto other = ready();
    QVERIFY(other->has(Direction::Output, QStringLiteral("ks_speaker")));
    QVERIFY(ours->has(Direction::Input, QString()));

    // The default output is the server's default, by either name.
    ours->setLevel(Direction::Output, QStringLiteral("default"), 0.35);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Output, QStringLiteral("ks_speaker")) - 0.35) < 0.01, 20000);
    QTRY_VERIFY(qAbs(ours->level(Direction::Output, QString()) - 0.35) < 0.01);

    // An input's level and boost go as one volume, and each reads back as set here.
    ours->setLevel(Direction::Input, QStringLiteral("ks_microphone"), 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Input, QStringLiteral("ks_microphone")) - 0.5) < 0.01, 20000);
    QSignalSpy changed(ours.get(), &SoundServer::levelsChanged);
    ours->setBoost(QStringLiteral("ks_microphone"), 6.2);
    QTRY_VERIFY_WITH_TIMEOUT(
        other->level(Direction::Input, QStringLiteral("ks_microphone")) > 0.6, 20000);
    QTRY_VERIFY(changed.count() > 0);
    QCOMPARE(ours->boost(QStringLiteral("ks_microphone")), 6.0);
    QVERIFY(qAbs(ours->level(Direction::Input, QStringLiteral("ks_microphone")) - 0.5) < 0.01);
    // The server's volume is the level raised by the boost (its scale is cubic).
    const double raised = 0.5 * std::pow(10.0, 6.0 / 60.0);
    QVERIFY(qAbs(other->level(Direction::Input, QStringLiteral("ks_microphone")) - raised) < 0.01);

    // Past the server's own range nothing more is asked.
    ours->setBoost(QStringLiteral("ks_microphone"), 40);
    QTRY_COMPARE(ours->boost(QStringLiteral("ks_microphone")), SoundServer::MaxBoostDb);
    ours->setLevel(Direction::Input, QStringLiteral("ks_microphone"), 1.0);
    ours->setBoost(QStringLiteral("ks_microphone"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Input, QStringLiteral("ks_microphone")) - 1.0) < 0.01, 20000);
    // A device the server does not have reads nothing and takes nothing.
    ours->setLevel(Direction::Output, QStringLiteral("no_such_sink"), 0.5);
    QVERIFY(!ours->has(Direction::Output, QStringLiteral("no_such_sink")));
    QCOMPARE(ours->level(Direction::Output, QStringLiteral("no_such_sink")), 0.0);
}

void TestSoundServer::anotherClientsChangeIsFollowed()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    const auto ours = ready();
    const auto other = ready();
    QVERIFY(ours->has(Direction::Output, QString()) && other->has(Direction::Input, QString()));
    QSignalSpy changed(ours.get(), &SoundServer::levelsChanged);
    other->setLevel(Direction::Output, QStringLiteral("ks_speaker"), 0.8);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(ours->level(Direction::Output, QString()) - 0.8) < 0.01, 20000);
    QVERIFY(changed.count() > 0);
    // Raised past 100 % elsewhere, an input shows full level and the rest as boost.
    other->setLevel(Direction::Input, QStringLiteral("ks_microphone"), 1.0);
    other->setBoost(QStringLiteral("ks_microphone"), 4);
    QTRY_COMPARE_WITH_TIMEOUT(ours->boost(QStringLiteral("ks_microphone")), 4.0, 20000);
    QVERIFY(qAbs(ours->level(Direction::Input, QStringLiteral("ks_microphone")) - 1.0) < 0.01);
}

void TestSoundServer::aMachineWithoutAServerIsTold()
{
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + m_runtime.filePath(QStringLiteral("none"))).toUtf8());
    SoundServer server;
    QSignalSpy state(&server, &SoundServer::stateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(server.state(), SoundServer::State::Unavailable, 20000);
    QVERIFY(!server.has(Direction::Output, QString()));
    QCOMPARE(server.level(Direction::Output, QString()), 0.0);
    server.setLevel(Direction::Output, QString(), 0.5); // asks nothing, breaks nothing
    if (before.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", before);
}

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"

// The sound server's levels against a PulseAudio server of the test's own, with one null
// output and one null input: what is set reaches the server (another client sees it), what
// another client sets is followed, and a machine without a server is told.

#include <QtTest/QtTest>

#include <memory>

#include "soundserver/soundserver.h"
#include "support/pulseserver.h"

using soundserver::SoundServer;
using Direction = SoundServer::Direction;

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelsReachTheServerAndComeBack();
    void anotherClientsChangeIsFollowed();
    void aMachineWithoutAServerIsTold();

private:
    std::unique_ptr<SoundServer> ready();

    kstest::PulseServer m_server;
    QString m_skip;
};

void TestSoundServer::initTestCase()
{
    if (!m_server.start())
        m_skip = m_server.errorString();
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
    QVERIFY(other->has(Direction::Output, QLatin1String(kstest::PulseServer::Speaker)));
    QVERIFY(ours->has(Direction::Input, QString()));

    // The default output is the server's default, by either name.
    ours->setLevel(Direction::Output, QStringLiteral("default"), 0.35);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Output, QLatin1String(kstest::PulseServer::Speaker)) - 0.35) <
            0.01,
        20000);
    QTRY_VERIFY(qAbs(ours->level(Direction::Output, QString()) - 0.35) < 0.01);

    // An input's level and boost go as one volume, and each reads back as set here.
    ours->setLevel(Direction::Input, QLatin1String(kstest::PulseServer::Microphone), 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) - 0.5) <
            0.01,
        20000);
    QSignalSpy changed(ours.get(), &SoundServer::levelsChanged);
    ours->setBoost(QLatin1String(kstest::PulseServer::Microphone), 6.2);
    QTRY_VERIFY_WITH_TIMEOUT(
        other->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) > 0.6,
        20000);
    QTRY_VERIFY(changed.count() > 0);
    QCOMPARE(ours->boost(QLatin1String(kstest::PulseServer::Microphone)), 6.0);
    QVERIFY(qAbs(ours->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) -
                0.5) < 0.01);
    // The server's volume is the level raised by the boost (its scale is cubic).
    const double raised = 0.5 * std::pow(10.0, 6.0 / 60.0);
    QVERIFY(qAbs(other->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) -
                raised) < 0.01);

    // Past the server's own range nothing more is asked.
    ours->setBoost(QLatin1String(kstest::PulseServer::Microphone), 40);
    QTRY_COMPARE(
        ours->boost(QLatin1String(kstest::PulseServer::Microphone)), SoundServer::MaxBoostDb);
    ours->setLevel(Direction::Input, QLatin1String(kstest::PulseServer::Microphone), 1.0);
    ours->setBoost(QLatin1String(kstest::PulseServer::Microphone), 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(other->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) - 1.0) <
            0.01,
        20000);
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
    other->setLevel(Direction::Output, QLatin1String(kstest::PulseServer::Speaker), 0.8);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(ours->level(Direction::Output, QString()) - 0.8) < 0.01, 20000);
    QVERIFY(changed.count() > 0);
    // Raised past 100 % elsewhere, an input shows full level and the rest as boost.
    other->setLevel(Direction::Input, QLatin1String(kstest::PulseServer::Microphone), 1.0);
    other->setBoost(QLatin1String(kstest::PulseServer::Microphone), 4);
    QTRY_COMPARE_WITH_TIMEOUT(
        ours->boost(QLatin1String(kstest::PulseServer::Microphone)), 4.0, 20000);
    QVERIFY(qAbs(ours->level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) -
                1.0) < 0.01);
}

void TestSoundServer::aMachineWithoutAServerIsTold()
{
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", m_server.nowhere());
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

// The pages' update state over the update service and a release channel on the local test
// server; the channel overlay and the canary notes as tables.
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include <memory>

#include "../ksupdater/updatertesting.h"
#include "common/http/tlstrust.h"
#include "libks/app/updateservice.h"
#include "qmlapp/services/updatestate.h"
#include "support/fakes/releasechannel.h"
#include "support/httpserver.h"

using QmlApp::Updater;
using QmlApp::UpdateVersionState;

namespace {

const QString kUpdaterPackage = QStringLiteral("application");
const QString kUpdaterCurrent = QStringLiteral("5.15.1");
// Higher than kUpdaterCurrent, so a channel that publishes it has something to offer, while one
// that publishes 5.15.1 does not.
const QString kUpdaterNext = QStringLiteral("5.15.2");

} // namespace

// QtTest runs init() and cleanup() around each data row as well as each plain test, so a run gets
// its own server, channels, service and folder, and the request counts start from zero.
class TestUpdater : public QObject
{
    Q_OBJECT

public:
    TestUpdater()
    {
        // The authority has to be known before init() builds the first service that talks to the
        // TLS server; the constructor runs ahead of all slots.
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
    }

private slots:
    void init();
    void cleanup();
    void offeredVersionIsConfirmed();
    void checkReturnsToIdle_data();
    void checkReturnsToIdle();
    void channelSwitchChecksTheNewChannel();
    void withoutServiceNothingHappens();
    void overlayKeepsOtherLines_data();
    void overlayKeepsOtherLines();
    void canaryNotes_data();
    void canaryNotes();
    void canaryNotesAreFetched_data();
    void canaryNotesAreFetched();

private:
    // The order of the list matters: updateChannel() and currentUpdateChannelIndex() work with
    // positions in it, so beta is 0 and production is 1. The path lies in m_root, so this may be
    // called only after init(), and the file does not exist until a test or the updater writes it.
    Updater::Options updaterOptions() const
    {
        Updater::Options options;
        options.channels = { QStringLiteral("beta"), QStringLiteral("production") };
        options.currentChannel = QStringLiteral("production");
        options.buildChannel = QStringLiteral("canary");
        options.configFile = m_root->filePath(QStringLiteral("config.yml"));
        return options;
    }

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Both channels are built on this server and m_service gets m_network as a bare pointer, so
    // the owners stand above their users here and are destroyed after them.
    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<kstest::ReleaseChannel> m_channel;
    std::unique_ptr<kstest::ReleaseChannel> m_beta;
    std::unique_ptr<ks::app::UpdateService> m_service;
    QString m_installed;
    int m_updaterStarts = 0;
};

void TestUpdater::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_network = std::make_unique<QNetworkAccessManager>();
    m_server = std::make_unique<kstest::HttpServer>(kstest::HttpServer::Tls::Trusted);
    m_channel = std::make_unique<kstest::ReleaseChannel>(*m_server);
    m_beta = std::make_unique<kstest::ReleaseChannel>(*m_server, QStringLiteral("/beta"));
    m_installed = m_root->filePath(QStringLiteral("installation/application"));
    QVERIFY(updatertest::makeTree(m_installed, "1"));
    m_updaterStarts = 0;
    ks::app::UpdateService::Options options;
    options.channelUrl = m_channel->updateUrl().toString();
    // Production goes in twice, as the address in use and as a named entry; the beta entry gives a
    // later switch by name its address.
    options.channels = { { QStringLiteral("production"), options.channelUrl },
        { QStringLiteral("beta"), m_beta->updateUrl().toString() } };
    options.currentVersion = kUpdaterCurrent;
    options.packageName = kUpdaterPackage;
    options.installedFolder = m_installed;
    // The tests count requests and state changes, so a check must come from their own calls and
    // not from a timer of the service.
    options.firstCheckDelayMs = -1;
    // Automatic updating off: the offer comes straight from the check.
    options.autoUpdateEnabled = [] { return false; };
    options.updateApplication = [this] { ++m_updaterStarts; };
    m_service = std::make_unique<ks::app::UpdateService>(m_network.get(), options);
}

void TestUpdater::cleanup()
{
    // Users go before what they use: the service before the network manager it was given, the
    // channels before their server, and the folder last because the installation lies in it. A
    // pointer that a test has already reset does no harm, since reset() on an empty unique_ptr
    // does nothing.
    m_service.reset();
    m_beta.reset();
    m_channel.reset();
    m_server.reset();
    m_network.reset();
    m_root.reset();
}

void TestUpdater::offeredVersionIsConfirmed()
{
    const QString release = m_root->filePath(QStringLiteral("release"));
    QVERIFY(updatertest::makeTree(release, "2"));
    m_channel->publish(kUpdaterPackage, kUpdaterNext, release);
    Updater updater(updaterOptions());
    updater.initialize(m_service.get());
    QSignalSpy versionChanged(&updater, &Updater::versionChanged);

    updater.checkUpdateVersion();
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::In_Process);
    updater.checkUpdateVersion(); // a check is under way: nothing more
    QTRY_COMPARE_WITH_TIMEOUT(
        updater.updateVersionState(), UpdateVersionState::Version_Available, 30000);
    // One request after two calls shows that the second call, made during In_Process, did not
    // start another check.
    QCOMPARE(m_server->requests(m_channel->versionPath()).size(), 1);
    QCOMPARE(updater.version(), kUpdaterNext);
    QVERIFY(updater.showUpdater());
    QCOMPARE(versionChanged.count(), 1);

    // The same button now confirms; so does the banner's.
    updater.checkUpdateVersion();
    // The wait runs the event loop, so the start may arrive later than the call. Both entry points
    // count: checkUpdateVersion() in the state Version_Available brings 1, updateVersion() brings
    // 2.
    QTRY_COMPARE(m_updaterStarts, 1);
    updater.updateVersion();
    QTRY_COMPARE(m_updaterStarts, 2);
}

void TestUpdater::checkReturnsToIdle_data()
{
    QTest::addColumn<bool>("current");
    QTest::newRow("the installed version is current") << true;
    QTest::newRow("the check fails") << false;
}

// Both outcomes must look alike to the page: no version, no updater shown and the idle state,
// whether the channel offers 5.15.1 again or answers 404.
void TestUpdater::checkReturnsToIdle()
{
    QFETCH(bool, current);
    if (current)
        m_channel->publish(kUpdaterPackage, kUpdaterCurrent, m_installed);
    else
        m_channel->setVersionBody("gone", 404);
    Updater updater(updaterOptions());
    updater.initialize(m_service.get());
    QSignalSpy states(&updater, &Updater::updateVersionStateChanged);
    updater.checkUpdateVersion();
    // Two changes are the whole round: into In_Process and back to No_Version_Available. Waiting
    // for the count also proves that the check really left the idle state.
    QTRY_COMPARE_WITH_TIMEOUT(states.count(), 2, 30000);
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::No_Version_Available);
    QVERIFY(!updater.showUpdater());
    QVERIFY(updater.version().isEmpty());
}

// Only beta has a release, so an offer of 5.15.2 can come from nowhere but the new channel.
void TestUpdater::channelSwitchChecksTheNewChannel()
{
    const QString release = m_root->filePath(QStringLiteral("release"));
    QVERIFY(updatertest::makeTree(release, "2"));
    m_beta->publish(kUpdaterPackage, kUpdaterNext, release);
    QFile config(updaterOptions().configFile);
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("log:\n    level: debug\n");
    config.close();

    Updater updater(updaterOptions());
    updater.initialize(m_service.get());
    updater.updateChannel(2); // outside the list: nothing
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::No_Version_Available);
    updater.updateChannel(0);
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::In_Process);
    QTRY_COMPARE_WITH_TIMEOUT(updater.version(), kUpdaterNext, 30000);
    QVERIFY(m_server->requests(m_channel->versionPath()).isEmpty());
    QVERIFY(config.open(QIODevice::ReadOnly));
    // The file ended in a line break; the new section follows it without a blank line, and the
    // result has no break at its end.
    QCOMPARE(config.readAll(), QByteArray("log:\n    level: debug\nchannels:\n    current: beta"));
    // Until the next start the configured channel stays the one shown.
    QCOMPARE(updater.currentUpdateChannelIndex(), 1);
}

void TestUpdater::withoutServiceNothingHappens()
{
    Updater updater(updaterOptions());
    updater.checkUpdateVersion();
    updater.updateVersion();
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::No_Version_Available);
    updater.initialize(m_service.get());
    // The updater was given a bare pointer in initialize(), so it has to notice that the service
    // was destroyed instead of calling into it.
    m_service.reset(); // the hub went away
    updater.checkUpdateVersion();
    QCOMPARE(updater.updateVersionState(), UpdateVersionState::No_Version_Available);
    QCOMPARE(m_updaterStarts, 0);
}

void TestUpdater::overlayKeepsOtherLines_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("expected");
    const QString beta = QStringLiteral("beta");
    QTest::newRow("no file") << QString() << beta << QStringLiteral("channels:\n    current: beta");
    QTest::newRow("other keys") << QStringLiteral("log:\n    level: debug") << beta
                                << QStringLiteral(
                                       "log:\n    level: debug\nchannels:\n    current: beta");
    QTest::newRow("channel replaced, siblings kept")
        << QStringLiteral("channels:\n    current: alpha\n    extra: 1\nlog: x\n") << beta
        << QStringLiteral("channels:\n    current: beta\n    extra: 1\nlog: x\n");
    // The new key goes straight under the section's header, ahead of its siblings.
    QTest::newRow("section without a current channel")
        << QStringLiteral("channels:\n    extra: 1") << beta
        << QStringLiteral("channels:\n    current: beta\n    extra: 1");
    // An empty channel takes out just the current line; the header stays, even with nothing left
    // under it.
    QTest::newRow("key removed for the default")
        << QStringLiteral("channels:\n    current: alpha\nlog: x") << QString()
        << QStringLiteral("channels:\nlog: x");
    QTest::newRow("a nested current elsewhere is not the channel")
        << QStringLiteral("log:\n    current: keep") << beta
        << QStringLiteral("log:\n    current: keep\nchannels:\n    current: beta");
}

void TestUpdater::overlayKeepsOtherLines()
{
    QFETCH(QString, config);
    QFETCH(QString, channel);
    QFETCH(QString, expected);
    QCOMPARE(Updater::withChannel(config, channel), expected);
}

void TestUpdater::canaryNotes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("entries");
    const QString browse = QStringLiteral("https://issues.kavro.example/browse/");
    // A body that does not parse gives no entries, but canaryNotes() still expects the html frame
    // around them.
    QTest::newRow("malformed") << QByteArray("{") << QString();
    QTest::newRow("key twice")
        << QByteArray(
               R"([{"title":"KS-12 and KS-12","web_url":"https://git/1","source_branch":"b"}])")
        << QStringLiteral("[<a href=\"https://git/1\">b</a>] <a href=\"%1KS-12\">KS-12</a> and "
                          "<a href=\"%1KS-12\">KS-12</a><br />")
               .arg(browse);
    // The raw string needs its own delimiter j, because the body holds a closing bracket followed
    // by a quote, which would end a plain R literal early. The branch is printed as text, without
    // a link around it.
    QTest::newRow("markup escaped, other schemes not linked")
        << QByteArray(
               R"j([{"title":"<b>x</b>","web_url":"javascript:alert(1)","source_branch":"<i>"}])j")
        << QStringLiteral("[&lt;i&gt;] &lt;b&gt;x&lt;/b&gt;<br />");
}

void TestUpdater::canaryNotes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, entries);
    QCOMPARE(Updater::canaryHtml(body, QStringLiteral("mono")),
        QStringLiteral("<html><head><style>* { font-family: mono; }</style></head><body>") +
            entries + QStringLiteral("</body></html>"));
}

void TestUpdater::canaryNotesAreFetched_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<int>("requests");
    QTest::newRow("canary build") << QStringLiteral("canary") << 1;
    QTest::newRow("production build") << QStringLiteral("production") << 0;
}

void TestUpdater::canaryNotesAreFetched()
{
    QFETCH(QString, build);
    QFETCH(int, requests);
    const QString notes = QStringLiteral("/channel/packages/canary.json");
    m_server->setResponse(notes,
        kstest::HttpServer::Response(
            200, R"([{"title":"t","web_url":"https://git/2","source_branch":"b"}])"));
    Updater::Options options = updaterOptions();
    options.buildChannel = build;
    options.network = m_network.get();
    options.channelUrl = m_channel->updateUrl().toString();
    Updater updater(options);
    QSignalSpy changed(&updater, &Updater::updateChannelChanged);
    updater.initialize(m_service.get());
    if (requests) {
        // The notes arrive through the event loop, hence the wait; the link can only come from the
        // response set above.
        QTRY_VERIFY(updater.canaryInfo().contains(QStringLiteral("https://git/2")));
    } else {
        // The production build asks nothing: the channel changes nothing of the notes.
        QVERIFY(!updater.updateChannelVisible());
        QVERIFY(updater.canaryInfo().isEmpty());
    }
    QCOMPARE(m_server->requests(notes).size(), requests);
}

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"

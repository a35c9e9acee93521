#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslCertificate>
#include <QtTest/QtTest>

#include "kstracker/itracker.h"
#include "libks/app/clientloginhost.h"
#include "libks/app/clientservices.h"
#include "libks/app/reportconsent.h"
#include "libks/app/trackerservice.h"
#include "libks/app/updateservice.h"
#include "support/httpserver.h"

using ks::app::ClientServices;
using ks::app::UpdateService;

/// The parts of the client's real services that stand on their own: where the chat service
/// and the trusted authorities are configured, the update service's start-up check and the
/// tracker without analytics.
class TestClientServices : public QObject
{
    Q_OBJECT

private slots:
    void chatServiceUrl_data();
    void chatServiceUrl();
    void trustedAuthorities();
    void startGoesOnWithoutDownloadedUpdate();
    void refusedDownloadIsForgotten();
    void quitWithoutTrackerFinishesOnce();
    void eventsCarryCommonParameters();
    void logRequestsWaitForConsent();
    void webSiteAddressReachesItsFollower();

private:
    QString WriteSettings(const QVariantMap &values);

    QTemporaryDir m_folder;
};

QString TestClientServices::WriteSettings(const QVariantMap &values)
{
    const QString file = m_folder.filePath(QStringLiteral("settings.ini"));
    QFile::remove(file);
    QSettings settings(file, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
    return file;
}

void TestClientServices::chatServiceUrl_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("nothing") << QVariantMap() << QUrl(QStringLiteral("wss://chat.invalid/api/"));
    QTest::newRow("own address") << QVariantMap {
        { QStringLiteral("Chat/ws-api"), QStringLiteral("wss://127.0.0.1:4443/") },
        { QStringLiteral("Chat/api"), QStringLiteral("https://chat.example/api/") }
    } << QUrl(QStringLiteral("wss://127.0.0.1:4443/"));
    QTest::newRow("from https api") << QVariantMap {
        { QStringLiteral("Chat/api"), QStringLiteral("https://chat.example/api/") }
    } << QUrl(QStringLiteral("wss://chat.example/api/"));
    QTest::newRow("from plain api") << QVariantMap {
        { QStringLiteral("Chat/api"), QStringLiteral("http://chat.example/api/") }
    } << QUrl(QStringLiteral("ws://chat.example/api/"));
}

void TestClientServices::chatServiceUrl()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QUrl, expected);
    QCOMPARE(ClientServices::ChatServiceUrl(WriteSettings(settings)), expected);
}

void TestClientServices::trustedAuthorities()
{
    QList<QSslCertificate> authorities { kstest::HttpServer::authority() };
    QString error;
    QVERIFY(ClientServices::TrustedAuthorities(WriteSettings({}), authorities, error));
    QVERIFY(authorities.isEmpty());

    const QString pem = m_folder.filePath(QStringLiteral("ca.pem"));
    QFile file(pem);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kstest::HttpServer::authority().toPem());
    file.close();
    QVERIFY(ClientServices::TrustedAuthorities(
        WriteSettings({ { QStringLiteral("Network/TrustedCaFile"), pem } }), authorities, error));
    QCOMPARE(authorities, QList<QSslCertificate> { kstest::HttpServer::authority() });

    // A named file without a certificate is a mistake to report, not a silent "none".
    const QString missing = m_folder.filePath(QStringLiteral("missing.pem"));
    QVERIFY(!ClientServices::TrustedAuthorities(
        WriteSettings({ { QStringLiteral("Network/TrustedCaFile"), missing } }), authorities,
        error));
    QVERIFY(authorities.isEmpty());
    QVERIFY(error.contains(missing));
}

void TestClientServices::startGoesOnWithoutDownloadedUpdate()
{
    QNetworkAccessManager network;
    UpdateService::Options options;
    options.downloadFolder = m_folder.filePath(QStringLiteral("update/package"));
    int installs = 0;
    options.installDownloaded = [&installs](const QString &) { return ++installs > 0; };
    UpdateService service(&network, options);
    QSignalSpy notAvailable(&service, &UpdateService::localUpdateNotAvailable);
    service.CheckAutoUpdate();
    // At once: the hub's second phase runs inside this call.
    QCOMPARE(notAvailable.count(), 1);
    QCOMPARE(installs, 0);
}

void TestClientServices::refusedDownloadIsForgotten()
{
    QNetworkAccessManager network;
    UpdateService::Options options;
    options.downloadFolder = m_folder.filePath(QStringLiteral("refused/package"));
    options.installedFolder = m_folder.filePath(QStringLiteral("installed"));
    QVERIFY(QDir().mkpath(options.downloadFolder));
    QVERIFY(QDir().mkpath(options.installedFolder));
    int installs = 0;
    options.installDownloaded = [&installs](const QString &) { return ++installs > 0; };
    UpdateService service(&network, options);
    QFile index(service.IndexFile());
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("not a package index");
    index.close();

    QSignalSpy notAvailable(&service, &UpdateService::localUpdateNotAvailable);
    service.CheckAutoUpdate();
    QTRY_COMPARE(notAvailable.count(), 1);
    QCOMPARE(installs, 0);
    QVERIFY(!QFileInfo::exists(options.downloadFolder));
    QVERIFY(!QFileInfo::exists(service.IndexFile()));
}

void TestClientServices::quitWithoutTrackerFinishesOnce()
{
    ks::app::TrackerService tracker(nullptr);
    QSignalSpy finished(&tracker, &ks::app::TrackerService::finished);
    tracker.SendEvent(QStringLiteral("DTMF"), QStringLiteral("RFC_set"));
    tracker.OnLogin();
    tracker.OnQuit();
    tracker.OnQuit();
    QTRY_COMPARE(finished.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

namespace {

class RecordingTracker : public ks::tracker::ITracker
{
public:
    void SendEvent(const ks::tracker::Event &event) override { events.append(event); }
    void SendScreenView(const ks::tracker::ScreenView &) override { }
    void Flush() override { }
    void FlushAndFinish(int) override { }
    void Finish(int) override { }
    void SetApplicationInfo(const QString &, const QString &, const QString &, const QString &,
        const QString &) override
    {
    }
    void SetDeviceInfo(const QString &, const QString &) override { }
    void SetProductId(const QString &) override { }
    void SetAbonentId(const QString &) override { }
    void SetDeviceId(const QString &) override { }
    void SetSendInterval(int) override { }
    bool IsFinishing() const override { return false; }

    QList<ks::tracker::Event> events;
};

} // namespace

void TestClientServices::eventsCarryCommonParameters()
{
    const auto recorder = QSharedPointer<RecordingTracker>::create();
    ks::app::TrackerService tracker(recorder);
    tracker.SetCommonParameter(QStringLiteral("AuthType"), 1);
    tracker.SetCommonParameter(QStringLiteral("IsAuthSuccess"), true);
    tracker.SendEvent(QStringLiteral("login"), QStringLiteral("LoginSuccessPass"));
    // An empty value removes the parameter from later events.
    tracker.SetCommonParameter(QStringLiteral("IsAuthSuccess"), QString());
    tracker.SetCommonParameter(QStringLiteral("AuthType"), QVariant());
    tracker.SendEvent(QStringLiteral("login"), QStringLiteral("LoginLDAP"), QStringLiteral("l"));

    QCOMPARE(recorder->events.size(), 2);
    const ks::tracker::Event &first = recorder->events.at(0);
    QCOMPARE(first.category, QStringLiteral("login"));
    QCOMPARE(first.action, QStringLiteral("LoginSuccessPass"));
    QCOMPARE(first.params,
        (QVariantMap {
            { QStringLiteral("AuthType"), 1 }, { QStringLiteral("IsAuthSuccess"), true } }));
    const ks::tracker::Event &second = recorder->events.at(1);
    QCOMPARE(second.action, QStringLiteral("LoginLDAP"));
    QCOMPARE(second.label, QStringLiteral("l"));
    QVERIFY(second.params.isEmpty());
}

void TestClientServices::logRequestsWaitForConsent()
{
    QStringList sent;
    ks::app::ReportConsent consent([&sent](const QString &id) { sent << id; });
    ks::app::ClientLoginHost host(nullptr, nullptr, &consent);
    QSignalSpy asked(&consent, &ks::app::ReportConsent::requested);

    // The service's request reaches the user once, however often it comes; nothing is sent.
    host.logsRequested(QStringLiteral("r1"));
    host.logsRequested(QStringLiteral("r1"));
    host.logsRequested(QStringLiteral("r2"));
    host.logsRequested(QString());
    QCOMPARE(consent.pending(), QStringList({ "r1", "r2" }));
    QCOMPARE(asked.count(), 2);
    QVERIFY(sent.isEmpty());

    // Only an answer to a waiting request counts, and only once.
    consent.accept(QStringLiteral("unknown"));
    consent.decline(QStringLiteral("r2"));
    consent.accept(QStringLiteral("r2"));
    consent.accept(QStringLiteral("r1"));
    consent.accept(QStringLiteral("r1"));
    QCOMPARE(sent, QStringList { "r1" });
    QVERIFY(consent.pending().isEmpty());
}

void TestClientServices::webSiteAddressReachesItsFollower()
{
    ks::app::ClientLoginHost host(nullptr, nullptr);
    // Named before anybody follows it: the follower gets it when it starts following.
    host.setKsWebUrl(QStringLiteral("https://web.one.test"));
    QStringList received;
    host.SetKsWebUrlReceiver([&received](const QString &url) { received << url; });
    QCOMPARE(received, QStringList { "https://web.one.test" });
    host.setKsWebUrl(QStringLiteral("https://web.two.test"));
    QCOMPARE(received, QStringList({ "https://web.one.test", "https://web.two.test" }));

    // Nothing named yet: nothing to hand on.
    ks::app::ClientLoginHost fresh(nullptr, nullptr);
    QStringList none;
    fresh.SetKsWebUrlReceiver([&none](const QString &url) { none << url; });
    QVERIFY(none.isEmpty());
}

QTEST_GUILESS_MAIN(TestClientServices)
#include "tst_clientservices.moc"
